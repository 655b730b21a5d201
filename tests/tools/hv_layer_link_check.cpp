// Linked with one layer's whole library and the layers below it; building it is the check.
int main()
{
    return 0;
}
