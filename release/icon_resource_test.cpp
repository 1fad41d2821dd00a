// Every program carries the application icon as icon group 1, with the
// three images of icon/app.ico, and Windows picks the one drawn for a size.
#include "tests/support/program_runner.h"
#include "tests/support/scoped_note.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <iterator>
#include <string>

namespace {

using namespace testing_support;

const wchar_t* const kPrograms[] = {PROGRAM_NAMES};
constexpr WORD kAppIconId = 1;

struct ImageFormat {
    int side;
    WORD bits;
};
constexpr ImageFormat kMonochrome32 = {32, 1};
constexpr ImageFormat kColour32 = {32, 4};
constexpr ImageFormat kColour16 = {16, 4};
constexpr ImageFormat kImages[] = {kMonochrome32, kColour32, kColour16};

// An icon group as resource compilers store it: the .ico directory, with a
// resource id in place of each image's file offset.
#pragma pack(push, 2)
struct GroupHeader {
    WORD reserved, type, count;
};
struct GroupEntry {
    BYTE width, height, colourCount, reserved;
    WORD planes, bitCount;
    DWORD bytesInRes;
    WORD id;
};
#pragma pack(pop)

struct ModuleFreer {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using UniqueModule = ui::UniqueHandle<HMODULE, ModuleFreer>;

// A resource of a module loaded as data, and its size; null if there is none.
const void* Resource(HMODULE module, WORD id, LPCSTR type, DWORD* size) {
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (!found) return nullptr;
    *size = SizeofResource(module, found);
    return LockResource(LoadResource(module, found));
}

class ProgramIcon : public testing::TestWithParam<const wchar_t*> {
protected:
    void SetUp() override {
        const std::wstring exe = BinFolder() + L"\\" + GetParam() + L".exe";
        module_ = UniqueModule(LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
        ASSERT_TRUE(module_) << Narrow(exe);
        group_ = static_cast<const BYTE*>(Resource(module_.get(), kAppIconId, RT_GROUP_ICON, &groupBytes_));
        ASSERT_NE(group_, nullptr) << "no icon group " << kAppIconId;
        ASSERT_GE(groupBytes_, sizeof(GroupHeader));
        ASSERT_GE(groupBytes_, sizeof(GroupHeader) + Header().count * sizeof(GroupEntry));
    }

    const GroupHeader& Header() const { return *reinterpret_cast<const GroupHeader*>(group_); }
    const GroupEntry& Entry(std::size_t i) const {
        return reinterpret_cast<const GroupEntry*>(group_ + sizeof(GroupHeader))[i];
    }

    UniqueModule module_;
    const BYTE* group_ = nullptr;
    DWORD groupBytes_ = 0;
};

TEST_P(ProgramIcon, HoldsTheThreeImages) {
    ASSERT_EQ(Header().count, std::size(kImages));
    for (std::size_t i = 0; i < std::size(kImages); ++i) {
        const ScopedNote note("image " + std::to_string(i));
        const GroupEntry& entry = Entry(i);
        EXPECT_EQ(entry.width, kImages[i].side);
        EXPECT_EQ(entry.height, kImages[i].side);
        EXPECT_EQ(entry.bitCount, kImages[i].bits);
        // The image itself says the same: a DIB of the colour bits above the mask.
        DWORD bytes = 0;
        const auto* info = static_cast<const BITMAPINFOHEADER*>(Resource(module_.get(), entry.id, RT_ICON, &bytes));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(bytes, entry.bytesInRes);
        ASSERT_GE(bytes, sizeof(BITMAPINFOHEADER));
        EXPECT_EQ(info->biWidth, kImages[i].side);
        EXPECT_EQ(info->biHeight, 2 * kImages[i].side);
        EXPECT_EQ(info->biBitCount, kImages[i].bits);
    }
}

// The small icon is the 16 x 16 drawn for it, not the 32 x 32 shrunk; a
// two-colour display gets the black and white image.
TEST_P(ProgramIcon, WindowsPicksTheImageDrawnForTheSize) {
    struct Pick {
        int side;
        UINT flags;
        ImageFormat expected;
    };
    const Pick picks[] = {
        {kColour16.side, LR_DEFAULTCOLOR, kColour16},
        {kColour32.side, LR_DEFAULTCOLOR, kColour32},
        {kMonochrome32.side, LR_MONOCHROME, kMonochrome32},
    };
    for (const Pick& pick : picks) {
        const ScopedNote note(std::to_string(pick.side) + (pick.flags == LR_MONOCHROME ? " monochrome" : " colour"));
        const int id = LookupIconIdFromDirectoryEx(const_cast<BYTE*>(group_), TRUE, pick.side, pick.side, pick.flags);
        const GroupEntry* chosen = nullptr;
        for (std::size_t i = 0; i < Header().count; ++i)
            if (Entry(i).id == id) chosen = &Entry(i);
        ASSERT_NE(chosen, nullptr) << "picked id " << id;
        EXPECT_EQ(chosen->width, pick.expected.side);
        EXPECT_EQ(chosen->bitCount, pick.expected.bits);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramIcon, testing::ValuesIn(kPrograms),
                         [](const auto& info) { return Narrow(info.param); });

}  // namespace
