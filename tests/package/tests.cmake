# The game as a Linux desktop and Debian take it (docs/package.md): the launcher icons against
# the page's, the manual pages against --help, `cmake --install`'s tree, and the Debian package
# that scripts/package builds, judged by lintian and installed on a new Debian 12 root. Label
# package; not in the sanitizer build, whose programs are not what is installed.
if(NOT JUEGOQUIZ_SANITIZE)
  set(package_tests ${CMAKE_CURRENT_LIST_DIR})
  set(package_scratch ${CMAKE_CURRENT_BINARY_DIR}/package)
  add_test(NAME package.icons_are_the_page_icon
           COMMAND bash ${package_tests}/icons_test.sh ${CMAKE_BINARY_DIR}/app/icons/hicolor
                   ${PROJECT_SOURCE_DIR} ${package_scratch}/icons)
  add_test(NAME package.man_pages_match_help
           COMMAND bash ${package_tests}/man_pages_test.sh $<TARGET_FILE:juegoquiz>
                   $<TARGET_FILE:juegoquiz-save> ${CMAKE_BINARY_DIR}/packaging/juegoquiz.6
                   ${CMAKE_BINARY_DIR}/packaging/juegoquiz-save.1)
  add_test(NAME package.install_tree
           COMMAND bash ${package_tests}/install_tree_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR}
                   ${package_scratch}/install_tree)

  # scripts/package builds the package in build/package, with Debian's flags, once for the
  # tests that read it.
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_arch
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(deb ${PROJECT_SOURCE_DIR}/build/package/juegoquiz_${PROJECT_VERSION}_${deb_arch}.deb)
  add_test(NAME package.build COMMAND ${PROJECT_SOURCE_DIR}/scripts/package)
  set_tests_properties(package.build PROPERTIES FIXTURES_SETUP juegoquiz_deb TIMEOUT 900)
  add_test(NAME package.deb_contents
           COMMAND bash ${package_tests}/deb_test.sh contents ${deb} ${CMAKE_BINARY_DIR}/packaging/version
                   ${PROJECT_SOURCE_DIR} ${package_scratch}/deb_contents)
  add_test(NAME package.lintian
           COMMAND bash ${package_tests}/deb_test.sh lintian ${deb} ${package_scratch}/lintian)
  # The new root and apt's downloads are kept between runs in build/package/fresh-debian.
  add_test(NAME package.fresh_debian
           COMMAND bash ${package_tests}/fresh_debian_test.sh ${deb}
                   ${PROJECT_SOURCE_DIR}/build/package/fresh-debian ${package_scratch}/fresh_debian)
  set_tests_properties(package.deb_contents package.lintian package.fresh_debian PROPERTIES
                       FIXTURES_REQUIRED juegoquiz_deb)
  set_tests_properties(package.fresh_debian PROPERTIES TIMEOUT 900)
  set_tests_properties(package.icons_are_the_page_icon package.man_pages_match_help
                       package.install_tree package.build package.deb_contents package.lintian
                       package.fresh_debian PROPERTIES LABELS package SKIP_RETURN_CODE 77)
endif()
