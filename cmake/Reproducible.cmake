# The same sources give the same exes wherever they are built: GNU ld would
# write the time of the link into each image (and so into its checksum).
# The release zip's times come from the last commit (release/make_zip.cmake).
if(MINGW)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
