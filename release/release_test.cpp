// What every program ships as: an exe that imports only DLLs that come with
// Windows, small enough to mail.
#include "tests/support/program_runner.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

const wchar_t* const kPrograms[] = {PROGRAM_NAMES};
constexpr std::size_t kMaxExeBytes = 256 * 1024;

const std::set<std::string> kWindowsDlls = {"kernel32.dll", "user32.dll",   "gdi32.dll",   "shell32.dll",
                                            "comctl32.dll", "msvcrt.dll",   "advapi32.dll"};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::vector<char> ReadAll(const std::wstring& path) {
    std::vector<char> bytes;
    const ui::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return bytes;
    bytes.resize(GetFileSize(file.get(), nullptr));
    DWORD read = 0;
    ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    bytes.resize(read);
    return bytes;
}

// The names in the import directory of a 32-bit PE image.
std::vector<std::string> ImportedDlls(const std::vector<char>& image) {
    std::vector<std::string> names;
    const auto at = [&](std::size_t offset, std::size_t size) {
        return offset + size <= image.size() ? image.data() + offset : nullptr;
    };
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(at(0, sizeof(IMAGE_DOS_HEADER)));
    if (!dos) return names;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(at(dos->e_lfanew, sizeof(IMAGE_NT_HEADERS32)));
    if (!nt || nt->Signature != IMAGE_NT_SIGNATURE) return names;
    const auto* sections = IMAGE_FIRST_SECTION(nt);
    const auto fileOffset = [&](DWORD rva) -> std::size_t {
        for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
            const IMAGE_SECTION_HEADER& section = sections[i];
            if (rva >= section.VirtualAddress && rva < section.VirtualAddress + section.SizeOfRawData)
                return rva - section.VirtualAddress + section.PointerToRawData;
        }
        return image.size();
    };
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (std::size_t offset = fileOffset(imports.VirtualAddress);; offset += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto* descriptor = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(at(offset, sizeof(IMAGE_IMPORT_DESCRIPTOR)));
        if (!descriptor || descriptor->Name == 0) break;
        const std::size_t name = fileOffset(descriptor->Name);
        if (!at(name, 1)) break;
        names.emplace_back(image.data() + name, strnlen(image.data() + name, image.size() - name));
    }
    return names;
}

class ShippedExe : public testing::TestWithParam<const wchar_t*> {};

TEST_P(ShippedExe, ImportsOnlyWindowsDllsAndStaysSmall) {
    const std::vector<char> image = ReadAll(BinFolder() + L"\\" + GetParam() + L".exe");
    ASSERT_FALSE(image.empty());
    std::printf("%s.exe: %zu bytes\n", Narrow(GetParam()).c_str(), image.size());
    EXPECT_LE(image.size(), kMaxExeBytes);
    const std::vector<std::string> dlls = ImportedDlls(image);
    EXPECT_FALSE(dlls.empty());
    for (const std::string& dll : dlls) EXPECT_TRUE(kWindowsDlls.count(Lower(dll))) << dll << " does not come with Windows";
}

INSTANTIATE_TEST_SUITE_P(Programs, ShippedExe, testing::ValuesIn(kPrograms),
                         [](const auto& info) { return Narrow(info.param); });

}  // namespace
