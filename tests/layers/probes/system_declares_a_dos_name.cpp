// The system reaching a run time by a C-linkage name of its own, which no namespace shows.
extern "C" int dos_take_break();

void ReachesTheDosRunTime() { (void)dos_take_break(); }
