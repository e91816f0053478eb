// Placeholder until the terminal layer lands.
int main() { return 0; }
