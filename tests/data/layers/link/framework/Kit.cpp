// Returns a fixed 4; with PLANT_FRAMEWORK_CALL defined, needs app/window's windowTitleLength at
// link time instead.
int kitSpacing()
{
#ifdef PLANT_FRAMEWORK_CALL
    int windowTitleLength();
    return windowTitleLength();
#else
    return 4;
#endif
}
