# Tessaly's pictures in the README: the window and its Links popup over the
# sample URL.txt; and the About dialog, opened from this menu bar. Sourced by
# scripts/screenshots, whose start, shoot, click_in, keys and close these
# steps use.
start Tessaly.exe "Dynamic Menu"
shoot tessaly.png "Dynamic Menu"
click_in "Dynamic Menu" 130 30          # Links
shoot tessaly-links.png "Dynamic Menu"
keys Escape Escape
click_in "Dynamic Menu" 40 30           # About The Author
click_in "About The Author" 160 40      # the pointer over the upper frame
shoot about.png "About The Author"
keys Return
close "Dynamic Menu"
