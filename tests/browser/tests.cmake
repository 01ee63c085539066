# The browser front end's own logic, compiled natively (none of it calls the page): the DOM's
# keys, and the file system that hands every kept file to the page's storage. When frames run and
# what counts as a change of the picture are draw/'s, shared with the window (tests/draw).
if(TARGET test_browser)
  target_sources(test_browser PRIVATE ${PROJECT_SOURCE_DIR}/web/DomKeys.cpp
                                      ${PROJECT_SOURCE_DIR}/web/PersistingFileSystem.cpp)
  target_link_libraries(test_browser PRIVATE juegoquiz_input)
endif()
