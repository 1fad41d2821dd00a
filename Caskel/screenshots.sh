# Caskel's pictures in the README: the window, and its system menu with the
# File popup open. Sourced by scripts/screenshots, whose start, shoot,
# click_in, keys and close these steps use.
start Caskel.exe "System Menu"
shoot caskel.png "System Menu"
click_in "System Menu" 10 12            # the title-bar icon
keys Up Right                           # the last entry, File, opened
shoot caskel-system-menu.png "System Menu"
close "System Menu"
