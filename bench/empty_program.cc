// The yardstick of the Wine start-up: a mingw program that does nothing,
// linked as TolvekNoAD.exe is, started the same way.
int main() { return 0; }
