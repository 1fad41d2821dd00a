// DLLs loaded by name come from the system folder alone, on a system with
// SetDefaultDllDirectories and on Windows 7 without the update that brought
// it (KB2533623), whose answer a stand-in for GetProcAddress gives. Beside
// this test lies planted_dll.dll, which declines to stay when loaded: had it
// been found, its load would fail as its own does (ERROR_DLL_INIT_FAILED),
// not as that of a DLL that is nowhere (ERROR_MOD_NOT_FOUND).
#include "ui/system_library.h"
#include "tests/support/program_runner.h"
#include "tests/support/system_call_replaced.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using testing_support::BinFolder;
using testing_support::Narrow;

FARPROC WINAPI AsWindows7WithoutTheUpdate(HMODULE module, LPCSTR name) {
    if (std::string_view(name) == "SetDefaultDllDirectories") return nullptr;
    return GetProcAddress(module, name);
}

std::wstring FolderOf(HMODULE module) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    std::wstring folder(path, length);
    folder.resize(folder.find_last_of(L'\\') == std::wstring::npos ? 0 : folder.find_last_of(L'\\'));
    return folder;
}

std::wstring SystemFolder() {
    wchar_t path[MAX_PATH] = {};
    return std::wstring(path, GetSystemDirectoryW(path, MAX_PATH));
}

TEST(SystemLibrary, IsNeverADllBesideTheProgram) {
    ASSERT_NE(GetFileAttributesW((BinFolder() + L"\\planted_dll.dll").c_str()), INVALID_FILE_ATTRIBUTES)
        << "no planted_dll.dll beside the test";
    const struct {
        const char* system;
        decltype(&GetProcAddress) lookup;
    } systems[] = {{"with SetDefaultDllDirectories", &GetProcAddress},
                   {"Windows 7 without it", &AsWindows7WithoutTheUpdate}};
    for (const auto& [system, lookup] : systems) {
        const testing_support::SystemCallReplaced<&ui::SystemCalls::GetProcAddress> asked(lookup);
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(ui::LoadSystemLibrary("planted_dll.dll"), nullptr) << system;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND)) << system << ": the DLL beside the test was found";
        const HMODULE version = ui::LoadSystemLibrary("version.dll");
        ASSERT_NE(version, nullptr) << system;
        EXPECT_EQ(Narrow(FolderOf(version)), Narrow(SystemFolder())) << system;
    }
}

// From the program's first step on, whatever loads a DLL by name (Windows'
// own modules too) finds none beside the program.
TEST(SystemLibrary, SearchIsConfinedToTheSystemFolderFromTheProgramsFirstStep) {
    ui::RestrictDllSearchToSystemFolder();
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(LoadLibraryW(L"planted_dll.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND)) << "the DLL beside the test was found";
}

}  // namespace
