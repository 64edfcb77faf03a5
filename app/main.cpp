#include <cstdio>
int main() { std::puts("varrow"); return 0; }
