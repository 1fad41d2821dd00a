// What every program ships as: an exe that imports only DLLs that come with
// Windows, small enough to mail, whose manifest names the architecture its
// code is built for and asks, as the system reads it, for what Windows acts
// on (Common Controls 6, the DPI awareness, the run level, the versions
// supported), and that carries the protections Windows offers a program
// that asks for them.
#include "tests/support/program_runner.h"
#include "tests/support/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>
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

// The image's headers, or null where the bytes are no PE image. PE32 and PE32+
// share the file header; their optional headers differ.
const IMAGE_NT_HEADERS32* NtHeaders(const std::vector<char>& image) {
    if (image.size() < sizeof(IMAGE_DOS_HEADER)) return nullptr;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image.data());
    const auto offset = static_cast<std::size_t>(dos->e_lfanew);
    if (offset + sizeof(IMAGE_NT_HEADERS64) > image.size()) return nullptr;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(image.data() + offset);
    return nt->Signature == IMAGE_NT_SIGNATURE ? nt : nullptr;
}

// The names in the import directory of a PE image, 32- or 64-bit.
std::vector<std::string> ImportedDlls(const std::vector<char>& image) {
    std::vector<std::string> names;
    const auto at = [&](std::size_t offset, std::size_t size) {
        return offset + size <= image.size() ? image.data() + offset : nullptr;
    };
    const IMAGE_NT_HEADERS32* nt = NtHeaders(image);
    if (!nt) return names;
    const auto* sections = IMAGE_FIRST_SECTION(nt);
    const auto fileOffset = [&](DWORD rva) -> std::size_t {
        for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
            const IMAGE_SECTION_HEADER& section = sections[i];
            if (rva >= section.VirtualAddress && rva < section.VirtualAddress + section.SizeOfRawData)
                return rva - section.VirtualAddress + section.PointerToRawData;
        }
        return image.size();
    };
    const bool pe32Plus = nt->OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC;
    const IMAGE_DATA_DIRECTORY& imports =
        pe32Plus ? reinterpret_cast<const IMAGE_NT_HEADERS64*>(nt)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT]
                 : nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (std::size_t offset = fileOffset(imports.VirtualAddress);; offset += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto* descriptor = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(at(offset, sizeof(IMAGE_IMPORT_DESCRIPTOR)));
        if (!descriptor || descriptor->Name == 0) break;
        const std::size_t name = fileOffset(descriptor->Name);
        if (!at(name, 1)) break;
        names.emplace_back(image.data() + name, strnlen(image.data() + name, image.size() - name));
    }
    return names;
}

// The exe's embedded manifest, the RT_MANIFEST resource that Windows reads
// when it starts the process, as its text.
std::string EmbeddedManifest(const std::wstring& path) {
    const HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return {};
    std::string text;
    if (const HRSRC found = FindResourceA(module, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST)) {
        if (const HGLOBAL loaded = LoadResource(module, found))
            text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
    }
    FreeLibrary(module);
    return text;
}

// Every processorArchitecture the manifest names: its own, and its dependency's.
std::vector<std::string> ManifestArchitectures(const std::string& manifest) {
    static const std::regex attribute(R"re(processorArchitecture="([^"]*)")re");
    std::vector<std::string> names;
    for (std::sregex_iterator match(manifest.begin(), manifest.end(), attribute), end; match != end; ++match)
        names.push_back((*match)[1]);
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

TEST_P(ShippedExe, ManifestNamesTheArchitectureOfItsCode) {
    // The machine types of the PE header, and the manifest's names for them.
    const std::map<WORD, std::string> kManifestArchitecture = {
        {IMAGE_FILE_MACHINE_I386, "x86"},
        {IMAGE_FILE_MACHINE_AMD64, "amd64"},
    };
    const std::wstring path = BinFolder() + L"\\" + GetParam() + L".exe";
    const std::vector<char> image = ReadAll(path);
    const IMAGE_NT_HEADERS32* nt = NtHeaders(image);
    ASSERT_NE(nt, nullptr) << "not a PE image";
    const auto expected = kManifestArchitecture.find(nt->FileHeader.Machine);
    ASSERT_NE(expected, kManifestArchitecture.end()) << "machine type 0x" << std::hex << nt->FileHeader.Machine;
    const std::vector<std::string> named = ManifestArchitectures(EmbeddedManifest(path));
    ASSERT_FALSE(named.empty()) << "the manifest names no architecture";
    for (const std::string& architecture : named) EXPECT_EQ(architecture, expected->second);
}

// The exe's manifest as Windows acts on it: the activation context that the
// system's own reader makes of its RT_MANIFEST resource, queried as the
// loader and user32 query it when the program starts.
class ActivationContext {
public:
    explicit ActivationContext(const std::wstring& exe) {
        ACTCTXW request{sizeof request};
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = exe.c_str();
        request.lpResourceName = MAKEINTRESOURCEW(1);  // CREATEPROCESS_MANIFEST_RESOURCE_ID
        context_ = CreateActCtxW(&request);
    }
    ~ActivationContext() {
        if (made()) ReleaseActCtx(context_);
    }
    ActivationContext(const ActivationContext&) = delete;
    ActivationContext& operator=(const ActivationContext&) = delete;

    bool made() const { return context_ != INVALID_HANDLE_VALUE; }

    // A setting of the application's, from the namespace it must be in; none if absent.
    std::optional<std::string> Setting(const wchar_t* space, const wchar_t* name) const {
        wchar_t value[256] = {};
        SIZE_T written = 0;
        if (!QueryActCtxSettingsW(0, context_, space, name, value, std::size(value), &written)) return std::nullopt;
        return Narrow(value);
    }

    // The identities of the assemblies it holds: its own, then its dependencies.
    std::vector<std::string> Assemblies() const {
        std::vector<std::string> identities;
        const std::vector<char> detail = Query(ActivationContextDetailedInformation, nullptr);
        if (detail.size() < sizeof(ACTIVATION_CONTEXT_DETAILED_INFORMATION)) return identities;
        const DWORD count = reinterpret_cast<const ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(detail.data())->ulAssemblyCount;
        for (DWORD index = 1; index <= count; ++index) {
            const std::vector<char> assembly = Query(AssemblyDetailedInformationInActivationContext, &index);
            if (assembly.size() < sizeof(ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION)) continue;
            const auto* information = reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(assembly.data());
            identities.push_back(Narrow(information->lpAssemblyEncodedAssemblyIdentity));
        }
        return identities;
    }

    std::optional<ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION> RunLevel() const {
        const std::vector<char> level = Query(RunlevelInformationInActivationContext, nullptr);
        if (level.size() < sizeof(ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION)) return std::nullopt;
        return *reinterpret_cast<const ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION*>(level.data());
    }

    // The versions of Windows the manifest names as supported, by their ids.
    std::vector<std::string> SupportedOs() const {
        std::vector<std::string> ids;
        const std::vector<char> compatibility = Query(CompatibilityInformationInActivationContext, nullptr);
        if (compatibility.size() < sizeof(DWORD)) return ids;
        const DWORD count = *reinterpret_cast<const DWORD*>(compatibility.data());
        // Each element is a GUID and its type; Windows 10 (and Wine) add the
        // highest version tested, 8-aligned. Windows 7 has the short form.
        std::size_t first = sizeof(DWORD), stride = sizeof(GUID) + sizeof(DWORD);
        if (count && compatibility.size() == 8 + count * 32) first = 8, stride = 32;
        for (DWORD element = 0; element < count && first + (element + 1) * stride <= compatibility.size(); ++element) {
            const char* at = compatibility.data() + first + element * stride;
            const auto& id = *reinterpret_cast<const GUID*>(at);
            const auto type = *reinterpret_cast<const DWORD*>(at + sizeof(GUID));
            if (type != ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) continue;
            char text[40];
            std::snprintf(text, sizeof text, "%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                          static_cast<unsigned long>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1],
                          id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
            ids.push_back(text);
        }
        return ids;
    }

private:
    std::vector<char> Query(ULONG what, void* subject) const {
        SIZE_T needed = 0;
        QueryActCtxW(0, context_, subject, what, nullptr, 0, &needed);
        std::vector<char> buffer(needed);
        if (needed == 0 || !QueryActCtxW(0, context_, subject, what, buffer.data(), needed, &needed)) return {};
        return buffer;
    }

    HANDLE context_ = INVALID_HANDLE_VALUE;
};

// The manifest's names for the architecture of this build's exes.
std::string ManifestArchitectureOfThisBuild() { return sizeof(void*) == 8 ? "amd64" : "x86"; }

// Without the dependency on Common Controls 6, Windows draws every control,
// the About dialog's text boxes and button included, in the old style.
TEST_P(ShippedExe, ManifestTakesCommonControlsSix) {
    const ActivationContext context(BinFolder() + L"\\" + GetParam() + L".exe");
    ASSERT_TRUE(context.made()) << "the system could not read the manifest";
    const std::vector<std::string> assemblies = context.Assemblies();
    const std::regex commonControls(
        "Microsoft\\.Windows\\.Common-Controls,processorArchitecture=\"" + ManifestArchitectureOfThisBuild() +
        "\",publicKeyToken=\"6595b64144ccf1df\",type=\"win32\",version=\"6\\.0\\.[0-9.]+\"");
    EXPECT_TRUE(std::any_of(assemblies.begin(), assemblies.end(),
                            [&](const std::string& identity) { return std::regex_match(identity, commonControls); }))
        << "the assemblies taken:" << [&] {
               std::string listed;
               for (const std::string& identity : assemblies) listed += "\n  " + identity;
               return listed;
           }();
}

// What user32 and the loader read of the application's settings, each in
// the namespace Windows looks for it in (one elsewhere is ignored).
TEST_P(ShippedExe, ManifestGivesTheSettingsWindowsReads) {
    const ActivationContext context(BinFolder() + L"\\" + GetParam() + L".exe");
    ASSERT_TRUE(context.made()) << "the system could not read the manifest";
    constexpr wchar_t k2005[] = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
    constexpr wchar_t k2016[] = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";
    const struct {
        const wchar_t* space;
        const wchar_t* name;
        const char* value;
        const char* why;
    } settings[] = {
        // Windows 8.1 reads only dpiAware: "true/pm" is per monitor there, "true" system-wide.
        {k2005, L"dpiAware", "true/pm", "per-monitor aware on Windows 8.1"},
        // Windows 10 1607 and later read dpiAwareness first, V2 where it exists.
        {k2016, L"dpiAwareness", "PerMonitorV2, PerMonitor", "per-monitor V2 on Windows 10 and 11, else per monitor"},
        {k2016, L"longPathAware", "true", "paths beyond MAX_PATH where the system allows them"},
    };
    for (const auto& [space, name, value, why] : settings) {
        EXPECT_EQ(context.Setting(space, name).value_or("(none)"), value) << Narrow(name) << ": " << why;
    }
}

TEST_P(ShippedExe, ManifestRunsItAsTheUserWhoStartsIt) {
    const ActivationContext context(BinFolder() + L"\\" + GetParam() + L".exe");
    ASSERT_TRUE(context.made()) << "the system could not read the manifest";
    const std::optional<ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION> level = context.RunLevel();
    ASSERT_TRUE(level) << "no run level";
    EXPECT_EQ(level->RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER) << "no elevation, no installer detection";
    EXPECT_EQ(level->UiAccess, 0u);
}

// Each version of Windows named gives the program its own behaviour rather
// than the one kept for programs older than it.
TEST_P(ShippedExe, ManifestNamesEveryWindowsFromSevenOnAsSupported) {
    const ActivationContext context(BinFolder() + L"\\" + GetParam() + L".exe");
    ASSERT_TRUE(context.made()) << "the system could not read the manifest";
    EXPECT_EQ(context.SupportedOs(), (std::vector<std::string>{
                                         "35138b9a-5d96-4fbd-8e2d-a2440225f93a",  // Windows 7
                                         "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",  // Windows 8
                                         "1f676c76-80e1-4239-95bb-83d0f6d0da78",  // Windows 8.1
                                         "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a",  // Windows 10 and 11
                                     }));
}

INSTANTIATE_TEST_SUITE_P(Programs, ShippedExe, testing::ValuesIn(kPrograms),
                         [](const auto& info) { return Narrow(info.param); });

// What Windows reads of an exe, besides its code, as it starts it.
struct ShippedImage {
    WORD machine = 0;
    WORD characteristics = 0;     // the file header's
    WORD dllCharacteristics = 0;  // the optional header's
    WORD subsystemMajor = 0;
    WORD subsystemMinor = 0;
    std::string manifest;
};

std::optional<ShippedImage> ReadShippedImage(const std::wstring& path) {
    const std::vector<char> image = ReadAll(path);
    const IMAGE_NT_HEADERS32* nt = NtHeaders(image);
    if (!nt) return std::nullopt;
    ShippedImage read{nt->FileHeader.Machine, nt->FileHeader.Characteristics};
    const auto take = [&](const auto& optional) {
        read.dllCharacteristics = optional.DllCharacteristics;
        read.subsystemMajor = optional.MajorSubsystemVersion;
        read.subsystemMinor = optional.MinorSubsystemVersion;
    };
    if (nt->OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC)
        take(reinterpret_cast<const IMAGE_NT_HEADERS64*>(nt)->OptionalHeader);
    else
        take(nt->OptionalHeader);
    read.manifest = EmbeddedManifest(path);
    return read;
}

constexpr WORD kEveryMachine = 0;

// Where a protection is asked for: a bit of a header's characteristics, the
// subsystem version, or the manifest.
enum class Asked { InCharacteristics, InDllCharacteristics, AsSubsystemVersion, InManifest };

struct Protection {
    const char* name;
    WORD machine;          // the only machine whose exes it concerns, or kEveryMachine
    Asked where;
    WORD value;            // the bit, or the version as 0xMMmm
    const char* manifest;  // what the manifest says, as a pattern
};

void PrintTo(const Protection& protection, std::ostream* out) { *out << protection.name; }

const Protection kProtections[] = {
    // Address space layout randomization, and no code run from data pages.
    {"DynamicBase", kEveryMachine, Asked::InDllCharacteristics, IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE, nullptr},
    {"NxCompatible", kEveryMachine, Asked::InDllCharacteristics, IMAGE_DLLCHARACTERISTICS_NX_COMPAT, nullptr},
    // No compatibility shims for it on a terminal server.
    {"TerminalServerAware", kEveryMachine, Asked::InDllCharacteristics,
     IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE, nullptr},
    {"HighEntropyAddresses", IMAGE_FILE_MACHINE_AMD64, Asked::InDllCharacteristics,
     IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA, nullptr},
    // The whole 4 GB, where a 64-bit Windows runs it.
    {"LargeAddressAware", IMAGE_FILE_MACHINE_I386, Asked::InCharacteristics, IMAGE_FILE_LARGE_ADDRESS_AWARE, nullptr},
    // Windows 7, the oldest the README names.
    {"SubsystemVersion6_1", kEveryMachine, Asked::AsSubsystemVersion, 0x0601, nullptr},
    // Run as the user who starts it, with no installer detection or virtualization.
    {"RunsAsInvoker", kEveryMachine, Asked::InManifest, 0,
     R"(<requestedExecutionLevel\s+level="asInvoker"\s+uiAccess="false"\s*/>)"},
    {"LongPathAware", kEveryMachine, Asked::InManifest, 0, R"(<longPathAware[^>]*>\s*true\s*</longPathAware>)"},
    // Per-monitor V2 first: without it Windows 10 and 11 give per-monitor
    // V1, whose menus and title bars do not scale.
    {"PerMonitorV2", kEveryMachine, Asked::InManifest, 0, R"(<dpiAwareness[^>]*>\s*PerMonitorV2\s*[,<])"},
};

bool IsAsked(const Protection& protection, const ShippedImage& image) {
    switch (protection.where) {
        case Asked::InCharacteristics: return (image.characteristics & protection.value) != 0;
        case Asked::InDllCharacteristics: return (image.dllCharacteristics & protection.value) != 0;
        case Asked::AsSubsystemVersion: return (image.subsystemMajor << 8 | image.subsystemMinor) == protection.value;
        case Asked::InManifest: return std::regex_search(image.manifest, std::regex(protection.manifest));
    }
    return false;
}

// The rows that concern the exes of this build, whose machine the test's own is.
std::vector<Protection> ProtectionsOfThisMachine() {
    const WORD machine = sizeof(void*) == 8 ? IMAGE_FILE_MACHINE_AMD64 : IMAGE_FILE_MACHINE_I386;
    std::vector<Protection> rows;
    for (const Protection& protection : kProtections)
        if (protection.machine == kEveryMachine || protection.machine == machine) rows.push_back(protection);
    return rows;
}

class ShippedProtection : public testing::TestWithParam<std::tuple<const wchar_t*, Protection>> {};

TEST_P(ShippedProtection, IsAskedFor) {
    const auto& [program, protection] = GetParam();
    const std::optional<ShippedImage> image = ReadShippedImage(BinFolder() + L"\\" + program + L".exe");
    ASSERT_TRUE(image) << "not a PE image";
    if (protection.machine != kEveryMachine) {
        ASSERT_EQ(image->machine, protection.machine) << "the exe's machine";
    }
    EXPECT_TRUE(IsAsked(protection, *image))
        << "characteristics 0x" << std::hex << image->characteristics << ", DLL characteristics 0x"
        << image->dllCharacteristics << std::dec << ", subsystem " << image->subsystemMajor << "."
        << image->subsystemMinor << ", manifest:\n"
        << image->manifest;
}

INSTANTIATE_TEST_SUITE_P(Programs, ShippedProtection,
                         testing::Combine(testing::ValuesIn(kPrograms), testing::ValuesIn(ProtectionsOfThisMachine())),
                         [](const auto& info) {
                             return Narrow(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
