// Every program's version information names the set it ships in, and gives
// its version in the four parts that Windows' file properties show.
#include "tests/support/program_runner.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

#include <windows.h>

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

    // The fixed part's version, as "major.minor.patch.build".
    std::wstring FixedFileVersion() {
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data_.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) return L"";
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        return std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." + std::to_wstring(LOWORD(fixed->dwFileVersionMS)) +
               L"." + std::to_wstring(HIWORD(fixed->dwFileVersionLS)) + L"." +
               std::to_wstring(LOWORD(fixed->dwFileVersionLS));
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

INSTANTIATE_TEST_SUITE_P(Programs, VersionInfo, testing::ValuesIn(kPrograms),
                         [](const auto& info) { return Narrow(info.param); });

}  // namespace
