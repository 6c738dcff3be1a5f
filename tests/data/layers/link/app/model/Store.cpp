// Returns a fixed count; with PLANT_UPWARD_CALL defined, needs app/window's windowTitleLength at
// link time instead.
int storedWordCount()
{
#ifdef PLANT_UPWARD_CALL
    int windowTitleLength();
    return windowTitleLength();
#else
    return 1200;
#endif
}
