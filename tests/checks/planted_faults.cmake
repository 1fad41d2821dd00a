# What each check of the tree must refuse, planted one at a time in a small
# tree that passes them all, and the place its message must name (a regular
# expression); an empty place: the tree must pass. Run by planted_fault.cmake.
#   planted(<name> <check> <how> <path> <text> <place>)
# how: `add` writes <text> as a new line at the end of <path> (a new file if
# there is none), not added to git: a file not yet added is read too;
# `commit` does the same and commits it; `name` is `add` where the file
# system can hold the name, and on Windows, where it cannot, puts the file
# in git's index alone (as a commit from elsewhere would); `eol` adds the line <text> to
# .gitattributes and writes <path>; `crlf` commits <path> with CR LF line
# ends as they are; `touch` writes <path> of the template after it was made;
# `none` plants nothing. <TAB> in a path is a tab.

# Includes, from every kind of file the check reads.
planted(HeaderIncludingUpward      layering add    ui/form.h             "#include \"about/frmAuthor.h\"" "ui/form\\.h:3 includes about/frmAuthor\\.h")
planted(SourceIncludingUpward      layering add    ui/form.cpp           "#include \"about/frmAuthor.h\"" "ui/form\\.cpp:2 includes about/frmAuthor\\.h")
planted(TemplateIncludingUpward    layering add    ui/version.h.in       "#include \"Menu/Main.h\""       "ui/version\\.h\\.in:1 includes Menu/Main\\.h")
planted(CommittedHeaderUpward      layering commit about/frmAuthor.h     "#include \"Menu/Main.h\""       "about/frmAuthor\\.h:3 includes Menu/Main\\.h")
planted(IconToolIncludingTheLayer  layering add    icon/icon_file.cpp    "#include \"ui/colours.h\""      "icon/icon_file\\.cpp:2 includes ui/colours\\.h")
planted(ProgramIncludingItsTests   layering add    Menu/Main.cpp         "#include \"tests/Main_expected.h\"" "Menu/Main\\.cpp:3 includes Menu/tests/Main_expected\\.h")
planted(SupportIncludingAProgramsTests layering add tests/support/wait.cpp "#include \"Menu/tests/Main_expected.h\"" "tests/support/wait\\.cpp:2 includes Menu/tests/Main_expected\\.h")
planted(UnitsIncludingEachOther    layering add    ui/colours.h          "#include \"form.h\""            "ui/(colours|form) -> ui/(colours|form) -> ui/")
planted(IncludeOfNothing           layering add    Menu/winmain.cpp      "#include \"Missing.h\""         "Menu/winmain\\.cpp:2 includes Missing\\.h, which is nowhere")
planted(CleanTreeKeepsTheLayering  layering none   "" "" "")

# Names, tracked or new, of files and of folders.
planted(FileNamesDifferingByCase   checkout name    docs/Techniques.md    "Techniques"  "docs/[Tt]echniques\\.md and docs/[Tt]echniques\\.md")
planted(CommittedNamesDifferingByCase checkout commit README.MD          "Read me"     "README\\.(md|MD) and README\\.(md|MD)")
planted(FolderNamesDifferingByCase checkout name    Docs/guide.md         "Guide"       "(docs and Docs|Docs and docs)")
planted(DeviceName                 checkout name    ui/aux.h              "#pragma once" "ui/aux\\.h")
planted(DeviceNameOfAFolder        checkout name    Com1/notes.txt        "Notes"       "  Com1\n")
planted(TrailingDot                checkout name    docs/notes.           "Notes"       "docs/notes\\.\n")
planted(TrailingSpace              checkout name    "docs/notes "         "Notes"       "docs/notes \n")
planted(ReservedCharacter          checkout name    "docs/why?.md"        "Why"         "docs/why\\?\\.md")
planted(Colon                      checkout name    "docs/a:b.md"         "A, b"        "docs/a:b\\.md")
planted(ControlCharacter           checkout name    "docs/a<TAB>b.md"     "A, b"        "docs/a.b\\.md")
planted(LineEndsConverted          checkout eol    run.bat               "*.bat eol=crlf" "  run\\.bat")
planted(CommittedWithCrLf          checkout crlf   docs/notes.txt        "Notes"       "  docs/notes\\.txt")
planted(CleanTreeChecksOut         checkout none   "" "" "")

# The template, at its root and deep inside.
planted(TemplateRegistryWritten    template touch  system.reg            "" "  system\\.reg")
planted(TemplateDllWritten         template touch  drive_c/windows/system32/user32.dll "" "drive_c/windows/system32/user32\\.dll")
planted(UntouchedTemplate          template none   "" "" "")
