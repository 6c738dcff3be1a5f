/*
 * Gives doubles, rectangles and points the same growable array through a few templates, with thin
 * exported functions on top. Adding, inserting and removing go through resizeStorage, which sizes
 * the block for exactly the new count, and count changes only after that has succeeded. Count also
 * decides whether the pointer means anything: at 0 it is not read or freed, so init has to come
 * before every other call.
 */
#include "framework/foundation/JXGrowableArrays.h"

#include <cstdlib>
#include <type_traits>

namespace growablearrays {

// The storage resized to count elements. On failure the old storage is kept (the caller's count still
// describes it), so a failed add never loses the elements laid out so far.
template <typename Element> bool resizeStorage(Element*& storage, quint64 oldCount, quint64 count)
{
    // realloc moves the elements as raw bytes, which is valid for trivially copyable types only.
    static_assert(std::is_trivially_copyable_v<Element>);
    if (count == 0) {
        if (oldCount > 0)
            std::free(storage);
        storage = nullptr;
        return true;
    }
    // With an old count of 0 the pointer may be uninitialised, and realloc must not be given such
    // a value, so the first block comes from malloc.
    void* resized
        = oldCount == 0 ? std::malloc(count * sizeof(Element)) : std::realloc(storage, count * sizeof(Element));
    if (!resized)
        return false;
    storage = static_cast<Element*>(resized);
    return true;
}

template <typename Array> void initArray(Array* array)
{
    array->count = 0;
}

template <typename Array> void emptyArray(Array* array)
{
    if (array->count > 0) {
        std::free(array->array);
        array->array = nullptr;
        array->count = 0;
    }
}

template <typename Array, typename Element> bool addToArray(Array* array, const Element& element)
{
    if (!resizeStorage(array->array, array->count, array->count + 1))
        return false;
    array->array[array->count] = element;
    ++array->count;
    return true;
}

template <typename Array> bool removeLastFromArray(Array* array)
{
    if (array->count == 0)
        return false;
    // Going from one element to none frees the block and leaves a null pointer.
    if (!resizeStorage(array->array, array->count, array->count - 1))
        return false;
    --array->count;
    return true;
}

} // namespace growablearrays

void JXInitFloatArray(JXFloatArray* array)
{
    growablearrays::initArray(array);
}

void JXInitRectArray(JXRectArray* array)
{
    growablearrays::initArray(array);
}

void JXInitPointArray(JXPointArray* array)
{
    growablearrays::initArray(array);
}

void JXEmptyFloatArray(JXFloatArray* array)
{
    growablearrays::emptyArray(array);
}

void JXEmptyRectArray(JXRectArray* array)
{
    growablearrays::emptyArray(array);
}

void JXEmptyPointArray(JXPointArray* array)
{
    growablearrays::emptyArray(array);
}

bool JXAddFloatToArray(JXFloatArray* array, double value)
{
    return growablearrays::addToArray(array, value);
}

bool JXAddRectToArray(JXRectArray* array, QRectF rect)
{
    return growablearrays::addToArray(array, rect);
}

bool JXAddPointToArray(JXPointArray* array, double x, double y)
{
    return growablearrays::addToArray(array, QPointF(x, y));
}

bool JXInsertRectIntoArray(JXRectArray* array, quint64 index, QRectF rect)
{
    if (index > array->count)
        return false;
    if (!growablearrays::resizeStorage(array->array, array->count, array->count + 1))
        return false;
    // Moves elements up from the end, so that each is copied before it is overwritten. With count
    // 3 and index 1, element 2 goes to 3 and 1 to 2, then the new one is written at 1.
    for (quint64 i = array->count; i > index; --i)
        array->array[i] = array->array[i - 1];
    array->array[index] = rect;
    ++array->count;
    return true;
}

bool JXRemoveLastFloatFromArray(JXFloatArray* array)
{
    return growablearrays::removeLastFromArray(array);
}

bool JXRemoveLastRectFromArray(JXRectArray* array)
{
    return growablearrays::removeLastFromArray(array);
}

bool JXRemoveLastPointFromArray(JXPointArray* array)
{
    return growablearrays::removeLastFromArray(array);
}
