// Every program's version information names the set it ships in, and gives
// its version in the four parts that Windows' file properties show; what
// Explorer and installers read of it is where they look for it.
#include "tests/support/program_runner.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

const wchar_t* const kPrograms[] = {PROGRAM_NAMES};
// The block of strings in US English and the Windows ANSI code page.
constexpr wchar_t kStrings[] = L"\\StringFileInfo\\040904E4\\";

class VersionInfo : public testing::TestWithParam<const wchar_t*> {
protected:
    void SetUp() override {
        const std::wstring exe = BinFolder() + L"\\" + GetParam() + L".exe";
        DWORD ignored = 0;
        data_.resize(GetFileVersionInfoSizeW(exe.c_str(), &ignored));
        ASSERT_FALSE(data_.empty()) << Narrow(exe) << " has no version information";
        ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(data_.size()), data_.data()));
    }

    std::wstring String(const wchar_t* name) {
        void* value = nullptr;
        UINT length = 0;
        const std::wstring path = std::wstring(kStrings) + name;
        if (!VerQueryValueW(data_.data(), path.c_str(), &value, &length) || length == 0) return L"(none)";
        return std::wstring(static_cast<const wchar_t*>(value), length - 1);  // less its NUL
    }

    const VS_FIXEDFILEINFO* Fixed() {
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data_.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) return nullptr;
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }

    static std::wstring FourParts(DWORD high, DWORD low) {
        return std::to_wstring(HIWORD(high)) + L"." + std::to_wstring(LOWORD(high)) + L"." + std::to_wstring(HIWORD(low)) +
               L"." + std::to_wstring(LOWORD(low));
    }

    // The fixed part's version, as "major.minor.patch.build".
    std::wstring FixedFileVersion() {
        const VS_FIXEDFILEINFO* fixed = Fixed();
        return fixed ? FourParts(fixed->dwFileVersionMS, fixed->dwFileVersionLS) : L"";
    }

    // The languages and code pages the strings are given in, as "040904e4".
    std::vector<std::wstring> Translations() {
        void* value = nullptr;
        UINT length = 0;
        std::vector<std::wstring> blocks;
        if (!VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &value, &length)) return blocks;
        const auto* pairs = static_cast<const WORD*>(value);
        for (UINT at = 0; at + 1 < length / sizeof(WORD); at += 2) {
            wchar_t block[9];
            swprintf(block, 9, L"%04x%04x", pairs[at], pairs[at + 1]);
            blocks.push_back(block);
        }
        return blocks;
    }

    std::vector<BYTE> data_;
};

TEST_P(VersionInfo, NamesTheSetAsItsProduct) {
    EXPECT_EQ(Narrow(String(L"ProductName")), "Menu demos");
    EXPECT_EQ(Narrow(String(L"OriginalFilename")), Narrow(GetParam()) + ".exe");
}

// Four parts, as the fixed part has them: Explorer's file properties show
// the string, and installers and scripts compare the numbers.
TEST_P(VersionInfo, GivesItsVersionInTheFourPartsOfItsFixedVersion) {
    const std::wstring fixed = FixedFileVersion();
    ASSERT_FALSE(fixed.empty()) << "no fixed version";
    EXPECT_EQ(Narrow(String(L"FileVersion")), Narrow(fixed));
    EXPECT_EQ(Narrow(String(L"ProductVersion")), Narrow(fixed));
}

// Explorer finds the strings in the block of the language and code page
// the translation names: a block under another name shows nothing.
TEST_P(VersionInfo, NamesTheBlockOfItsStringsInItsTranslation) {
    const std::vector<std::wstring> translations = Translations();
    ASSERT_EQ(translations.size(), 1u) << "the translations the version information lists";
    EXPECT_EQ(Narrow(translations[0]), "040904e4") << "US English in the Windows ANSI code page, as the strings are";
}

// Each program describes itself, under the set's maker, with its own names.
TEST_P(VersionInfo, DescribesTheProgramUnderItsOwnNames) {
    const std::map<std::string, std::string> kDescriptions = {
        {"Menu", "Pictures beside menu items"},
        {"Tessaly", "Links menu built from URL.txt"},
        {"Caskel", "Entries and a popup added to the system menu"},
    };
    const std::string program = Narrow(GetParam());
    ASSERT_TRUE(kDescriptions.count(program)) << program << " is a program this test does not know";
    EXPECT_EQ(Narrow(String(L"FileDescription")), kDescriptions.at(program));
    EXPECT_EQ(Narrow(String(L"InternalName")), program);
    EXPECT_EQ(Narrow(String(L"CompanyName")), "Quorvel");
    EXPECT_EQ(Narrow(String(L"LegalCopyright")), "Copyright (c) 2026 Quorvel. MIT licence.");
}

// What the fixed part tells Windows and installers: a program for Windows
// NT, released (no debug, pre-release, patched, private or special build),
// its product's version its own.
TEST_P(VersionInfo, SaysInItsFixedPartThatItIsAReleasedWindowsProgram) {
    const VS_FIXEDFILEINFO* fixed = Fixed();
    ASSERT_NE(fixed, nullptr) << "no fixed part";
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u) << "flags 0x" << std::hex << fixed->dwFileFlags;
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu) << "every flag defined, said";
    EXPECT_EQ(Narrow(FourParts(fixed->dwProductVersionMS, fixed->dwProductVersionLS)), Narrow(FixedFileVersion()));
}

INSTANTIATE_TEST_SUITE_P(Programs, VersionInfo, testing::ValuesIn(kPrograms),
                         [](const auto& info) { return Narrow(info.param); });

}  // namespace
