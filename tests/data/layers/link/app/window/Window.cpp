// Derives a length from the model's count: 1200 exceeds 1000, giving 12.
int storedWordCount();

int windowTitleLength()
{
    return storedWordCount() > 1000 ? 12 : 8;
}
