// An executable that needs a DLL of its own, which the import check must refuse.
__declspec(dllimport) int ProbeValue();

int main()
{
    return ProbeValue() == 7 ? 0 : 1;
}
