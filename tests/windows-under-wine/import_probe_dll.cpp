// Exports the function import_probe.cpp imports, returning the 7 it expects.
__declspec(dllexport) int ProbeValue()
{
    return 7;
}
