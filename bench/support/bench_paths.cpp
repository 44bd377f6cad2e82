// The source tree's folder, defined for this one file only, so the benchmarks themselves
// compile alike wherever the tree is checked out (and a clone reuses the compiler cache).
const char *BenchSourceDir()
{
    return KORVANA_SOURCE_DIR;
}
