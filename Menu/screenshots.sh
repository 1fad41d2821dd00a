# Menu's pictures in the README: the window, its File popup, and Edit with
# Clip open. Sourced by scripts/screenshots, whose start, shoot, click_in,
# keys and close these steps use.
start Menu.exe "Bitmap menu demo"
shoot menu.png "Bitmap menu demo"
click_in "Bitmap menu demo" 20 30       # File
shoot menu-file.png "Bitmap menu demo"
keys Escape Escape
click_in "Bitmap menu demo" 50 30       # Edit
keys Down Down Down Right               # Cut, Paste, Clip, and Clip opened
shoot menu-edit-clip.png "Bitmap menu demo"
close "Bitmap menu demo"
