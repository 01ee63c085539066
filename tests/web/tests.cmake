# The browser build's tests (label web). They test the site that the web preset builds
# (build/web/site, or JUEGOQUIZ_WEB_SITE): ./scripts/test builds it before the suite runs.
#   web.server, web.storage, web.page,  the page's server and modules, in Node alone
#   web.updates
#   web.site                            the assembled site: page head, manifest, icons, worker
#   web.posix_file_system               the POSIX file system on emscripten's POSIX layer
#   web.browser.CASE                    the game's page in headless Chromium as a phone, its
#                                       pixels compared with the desktop's (build/default's
#                                       juegoquiz and juegoquiz-save)
# A test whose prerequisites are missing (Node, Chromium, node_modules, the site) says which and
# is skipped, or fails when JUEGOQUIZ_REQUIRE_WEB=1 (./scripts/test sets it). The web tests run
# JavaScript only, so the sanitizer builds leave them out.
if(JUEGOQUIZ_SANITIZE)
  return()
endif()
set(JUEGOQUIZ_WEB_SITE ${PROJECT_SOURCE_DIR}/build/web/site CACHE PATH
    "The browser build's site, which the web tests test")
set(web_tests ${CMAKE_CURRENT_LIST_DIR})
set(web_scratch ${CMAKE_CURRENT_BINARY_DIR}/web)

function(juegoquiz_web_test name script)
  add_test(NAME web.${name} COMMAND bash ${web_tests}/run.sh ${web_tests}/${script} ${ARGN})
  set_tests_properties(web.${name} PROPERTIES
    LABELS web SKIP_RETURN_CODE 77 TIMEOUT 180
    ENVIRONMENT "JUEGOQUIZ_WEB_SITE=${JUEGOQUIZ_WEB_SITE};JUEGOQUIZ_SCRATCH=${web_scratch}/${name}")
endfunction()

juegoquiz_web_test(server server_test.mjs)
juegoquiz_web_test(storage storage_test.mjs)
juegoquiz_web_test(page page_test.mjs)
juegoquiz_web_test(updates updates_test.mjs)
juegoquiz_web_test(site site_test.mjs)
juegoquiz_web_test(posix_file_system posix_check.mjs
                   ${PROJECT_SOURCE_DIR}/build/web/web/juegoquiz_fs_check.cjs)
foreach(case answer_by_touch menu_matches_desktop ratios offline update first_visit export import links two_tabs
             storage_failure storage_unreadable component_failure damaged_save_kept idle context_lost keys
             back confetti burst notch)
  juegoquiz_web_test(browser.${case} browser_test.mjs ${case} ${JUEGOQUIZ_WEB_SITE} ${web_scratch}/browser.${case})
  # Chromium is a few busy processes: counted as two cores, so CTest runs fewer beside it.
  set_tests_properties(web.browser.${case} PROPERTIES PROCESSORS 2)
  set_property(TEST web.browser.${case} APPEND PROPERTY ENVIRONMENT
               "JUEGOQUIZ_PROGRAM=$<TARGET_FILE:juegoquiz>;JUEGOQUIZ_SAVE_TOOL=$<TARGET_FILE:juegoquiz-save>")
endforeach()
