// Linked with one layer's library taken whole: building it proves that the
// layer needs nothing above it.
int main()
{
    return 0;
}
