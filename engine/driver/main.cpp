// Tovel: the analytic-element solver engine. No arguments; works in the current folder.
#include "driver/driver.h"

int main() { return tovel::TOVEL(); }
