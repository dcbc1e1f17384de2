/* A small DLL for the PE reader's fuzz seeds: two exported records, one
   import, and the test module's bitmaps and sounds as resources. */
__declspec(dllexport) int Linkage[8] = {0x13};
__declspec(dllexport) int ImportTable[4] = {0x0F};
__declspec(dllimport) unsigned long __stdcall GetTickCount(void);
int uses_an_import(void) { return (int)GetTickCount(); }
