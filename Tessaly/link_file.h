// URL.txt beside the program, read through the wide file API.
#pragma once

#include "link_list.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace tessaly {

// The system calls through which the list is found and read: the system's
// own, unless a test puts one of its own in place of one, to answer as
// Windows may where Wine cannot be made to (a read that fails part-way, a
// program's path at the length where its long form begins, a file the user
// may only read, reads that take their time).
struct LinkFileCalls {
    DWORD(WINAPI* moduleFileName)(HMODULE, LPWSTR, DWORD) = &GetModuleFileNameW;
    HANDLE(WINAPI* createFile)(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE) = &CreateFileW;
    BOOL(WINAPI* readFile)(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED) = &ReadFile;
    ULONGLONG(WINAPI* tickCount)() = &GetTickCount64;  // the clock the reads' waits are measured by
};

// The folder of the program at `programPath`, followed by "\URL.txt"; empty,
// for no list at all, when the path is empty or names no folder. A path of
// MAX_PATH characters or more comes in its long form ("\\?\"), which the
// file functions take at any length.
std::wstring LinkListBeside(std::wstring_view programPath);
// The same for this program, as the system reports its path.
std::wstring LinkListBesideProgram(const LinkFileCalls& calls = {});

// Turns a line in the system's ANSI code page into UTF-16.
LinkText AnsiToUtf16(std::string_view line);

// Reads the list at `path` into the receiver. A file that is missing, is a
// folder, or cannot be opened gives no entries, and no message; a read that
// fails part-way ends the list at the last whole line. Nothing is created or
// written, and the file is never held against another program: one may
// write to it, replace it or delete it while it is read, as an editor does.
// The reading ends after kLongestListBytes, or after the source has made it
// wait kLongestWaitForTheList in all (a pipe that stays silent, a network
// share that stalls), with the lines read by then.
void ReadLinkFile(const std::wstring& path, const LinkReceiver& receiver, const LinkFileCalls& calls = {});

}  // namespace tessaly
