#include <cstdio>

int main() {
    std::puts("cubbynestling: no screen exists yet");
    return 0;
}
