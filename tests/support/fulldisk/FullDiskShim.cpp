// Preloaded into a test's child process (LD_PRELOAD) to stand in for a full disk without mount rights: files
// below the folder PLM_FULL_DISK_UNDER names take PLM_FULL_DISK_FREE bytes more (default 0) in all, then a write
// is cut short and the next fails with ENOSPC; the disk's free space reads as what is left, and a rename into
// or out of the folder fails with EXDEV, as between two file systems. A second disk of its own budget may be
// named by PLM_FULL_DISK_ALSO_UNDER and PLM_FULL_DISK_ALSO_FREE (a small temporary folder beside a full one).
// Child processes inherit it (pandoc's writes find the same disk full), each with the whole budget. With
// PLM_FULL_DISK_KILLS set, the write that would find the disk full kills the process with SIGKILL instead: a kill
// at a moment told in bytes written (inside a save, say).
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

constexpr int Disks = 2;

const char* folder(int disk)
{
    static const char* const under[Disks]
        = {std::getenv("PLM_FULL_DISK_UNDER"), std::getenv("PLM_FULL_DISK_ALSO_UNDER")};
    return under[disk] && *under[disk] ? under[disk] : nullptr;
}

bool anyFolder()
{
    return folder(0) || folder(1);
}

long long startingBudget(const char* name)
{
    const char* free = std::getenv(name);
    return free ? std::atoll(free) : 0LL;
}

std::atomic<long long>& budget(int disk)
{
    static std::atomic<long long> left[Disks] {
        startingBudget("PLM_FULL_DISK_FREE"), startingBudget("PLM_FULL_DISK_ALSO_FREE")};
    return left[disk];
}

bool isBelow(const char* path, const char* root)
{
    if (!root || !path)
        return false;
    const size_t length = std::strlen(root);
    return std::strncmp(path, root, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

// The disk an absolute path lies on, or -1 for one the shim leaves alone.
int diskOf(const char* path)
{
    for (int disk = 0; disk < Disks; ++disk)
        if (isBelow(path, folder(disk)))
            return disk;
    return -1;
}

int pathDisk(const char* path)
{
    if (!path || !anyFolder())
        return -1;
    if (path[0] == '/')
        return diskOf(path);
    char absolute[PATH_MAX];
    if (!getcwd(absolute, sizeof absolute))
        return -1;
    const size_t used = std::strlen(absolute);
    std::snprintf(absolute + used, sizeof absolute - used, "/%s", path);
    return diskOf(absolute);
}

int descriptorDisk(int descriptor)
{
    if (!anyFolder())
        return -1;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    char target[PATH_MAX];
    const ssize_t length = readlink(link, target, sizeof target - 1);
    if (length <= 0)
        return -1;
    target[length] = '\0';
    return diskOf(target);
}

// How much of count may be written on the disk: all, a part (a short write), or 0 (ENOSPC).
size_t allowed(int disk, size_t count)
{
    static const bool kills = std::getenv("PLM_FULL_DISK_KILLS") && *std::getenv("PLM_FULL_DISK_KILLS");
    std::atomic<long long>& left = budget(disk);
    long long now = left.load();
    while (true) {
        const long long granted = now <= 0 ? 0 : (now < (long long)count ? now : (long long)count);
        if (kills && granted < (long long)count)
            kill(getpid(), SIGKILL);
        if (left.compare_exchange_weak(now, now - granted))
            return size_t(granted);
    }
}

template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

// Exported whatever the build's default visibility: the dynamic linker must find them first.
#define PLM_SHIM_EXPORT __attribute__((visibility("default")))

extern "C" {

PLM_SHIM_EXPORT ssize_t write(int descriptor, const void* bytes, size_t count)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    const int disk = descriptorDisk(descriptor);
    if (count == 0 || disk < 0)
        return real(descriptor, bytes, count);
    const size_t granted = allowed(disk, count);
    if (granted == 0) {
        errno = ENOSPC;
        return -1;
    }
    return real(descriptor, bytes, granted);
}

PLM_SHIM_EXPORT ssize_t pwrite(int descriptor, const void* bytes, size_t count, off_t offset)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    const int disk = descriptorDisk(descriptor);
    if (count == 0 || disk < 0)
        return real(descriptor, bytes, count, offset);
    const size_t granted = allowed(disk, count);
    if (granted == 0) {
        errno = ENOSPC;
        return -1;
    }
    return real(descriptor, bytes, granted, offset);
}

PLM_SHIM_EXPORT ssize_t pwrite64(int descriptor, const void* bytes, size_t count, off64_t offset)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    const int disk = descriptorDisk(descriptor);
    if (count == 0 || disk < 0)
        return real(descriptor, bytes, count, offset);
    const size_t granted = allowed(disk, count);
    if (granted == 0) {
        errno = ENOSPC;
        return -1;
    }
    return real(descriptor, bytes, granted, offset);
}

PLM_SHIM_EXPORT ssize_t writev(int descriptor, const struct iovec* parts, int count)
{
    static const auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    if (descriptorDisk(descriptor) < 0)
        return real(descriptor, parts, count);
    // Only the first part, as much of it as there is room for: a short write the caller continues.
    for (int i = 0; i < count; ++i) {
        if (parts[i].iov_len > 0)
            return write(descriptor, parts[i].iov_base, parts[i].iov_len);
    }
    return 0;
}

// Copies inside the kernel would pass the count by: the callers fall back to read and write.
PLM_SHIM_EXPORT ssize_t copy_file_range(
    int in, off64_t* inOffset, int out, off64_t* outOffset, size_t count, unsigned int flags)
{
    static const auto real = next<ssize_t (*)(int, off64_t*, int, off64_t*, size_t, unsigned int)>("copy_file_range");
    if (descriptorDisk(out) >= 0) {
        errno = EXDEV;
        return -1;
    }
    return real(in, inOffset, out, outOffset, count, flags);
}

PLM_SHIM_EXPORT ssize_t sendfile(int out, int in, off_t* offset, size_t count)
{
    static const auto real = next<ssize_t (*)(int, int, off_t*, size_t)>("sendfile");
    if (descriptorDisk(out) >= 0) {
        errno = EINVAL;
        return -1;
    }
    return real(out, in, offset, count);
}

PLM_SHIM_EXPORT ssize_t sendfile64(int out, int in, off64_t* offset, size_t count)
{
    static const auto real = next<ssize_t (*)(int, int, off64_t*, size_t)>("sendfile64");
    if (descriptorDisk(out) >= 0) {
        errno = EINVAL;
        return -1;
    }
    return real(out, in, offset, count);
}

PLM_SHIM_EXPORT int rename(const char* from, const char* to)
{
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    if (anyFolder() && pathDisk(from) != pathDisk(to)) {
        errno = EXDEV;
        return -1;
    }
    return real(from, to);
}

PLM_SHIM_EXPORT int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
    if (anyFolder() && fromFolder == AT_FDCWD && toFolder == AT_FDCWD && pathDisk(from) != pathDisk(to)) {
        errno = EXDEV;
        return -1;
    }
    return real(fromFolder, from, toFolder, to);
}

PLM_SHIM_EXPORT int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
{
    static const auto real = next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    if (anyFolder() && fromFolder == AT_FDCWD && toFolder == AT_FDCWD && pathDisk(from) != pathDisk(to)) {
        errno = EXDEV;
        return -1;
    }
    return real(fromFolder, from, toFolder, to, flags);
}

PLM_SHIM_EXPORT int statvfs(const char* path, struct statvfs* info)
{
    static const auto real = next<int (*)(const char*, struct statvfs*)>("statvfs");
    const int result = real(path, info);
    if (const int disk = result == 0 ? pathDisk(path) : -1; disk >= 0) {
        const long long left = budget(disk).load();
        info->f_bavail = info->f_bfree
            = fsblkcnt_t((left > 0 ? left : 0) / (long long)(info->f_frsize ? info->f_frsize : 1));
    }
    return result;
}

PLM_SHIM_EXPORT int statvfs64(const char* path, struct statvfs64* info)
{
    static const auto real = next<int (*)(const char*, struct statvfs64*)>("statvfs64");
    const int result = real(path, info);
    if (const int disk = result == 0 ? pathDisk(path) : -1; disk >= 0) {
        const long long left = budget(disk).load();
        info->f_bavail = info->f_bfree
            = fsblkcnt64_t((left > 0 ? left : 0) / (long long)(info->f_frsize ? info->f_frsize : 1));
    }
    return result;
}

} // extern "C"
