# The browser build's tests (label web). They test the site that the web preset builds
# (build/web/site, or JUEGOQUIZ_WEB_SITE): ./scripts/test builds it before the suite runs.
#   web.server, web.storage, web.page,  the page's server and modules, in Node alone
#   web.updates
#   web.site                            the assembled site: page head, manifest, icons, worker,
#                                       the release
#   web.dist.CASE                       the folder for a static host (--dist), and the page
#                                       served from it, and on plain HTTP (dist_test.mjs)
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
set_property(TEST web.site APPEND PROPERTY ENVIRONMENT "JUEGOQUIZ_PROGRAM=$<TARGET_FILE:juegoquiz>")
juegoquiz_web_test(posix_file_system posix_check.mjs
                   ${PROJECT_SOURCE_DIR}/build/web/web/juegoquiz_fs_check.cjs)
foreach(case answer_by_touch menu_matches_desktop ratios offline update first_visit export import links two_tabs
             storage_failure storage_unreadable component_failure damaged_save_kept idle context_lost keys menu_music
             back confetti burst vibration reduced_motion notch outlives_reload outlives_tab outlives_crash outlives_browser unsaved_told
             touch_every_control touch_every_control_360 play_by_touch play_by_touch_390)
  juegoquiz_web_test(browser.${case} browser_test.mjs ${case} ${JUEGOQUIZ_WEB_SITE} ${web_scratch}/browser.${case})
  # Chromium is a few busy processes: counted as two cores, so CTest runs fewer beside it.
  set_tests_properties(web.browser.${case} PROPERTIES PROCESSORS 2)
  set_property(TEST web.browser.${case} APPEND PROPERTY ENVIRONMENT
               "JUEGOQUIZ_PROGRAM=$<TARGET_FILE:juegoquiz>;JUEGOQUIZ_SAVE_TOOL=$<TARGET_FILE:juegoquiz-save>")
endforeach()
# Every control of every screen touched (82 of them, each from its screen afresh), and the whole
# game played by touch (tests/web/cases_touch.mjs). Each draws a frame for every touch and screen
# change, and a frame costs Chromium's software GPU 60 to 90 ms of CPU at 640 x 1136 pixels and
# 240 ms at 1170 x 2532, so the CPU is mostly in Chromium's GPU process, which CTest's and
# ./scripts/test's counts do not see (it is not a child they wait for). Measured on this machine
# (15 cores), every process of the test counted:
#   touch_every_control       320 x 568, ratio 2    100 s,  2.1 CPU-min
#   play_by_touch             320 x 568, ratio 2     37 s,  1.8 CPU-min
#   touch_every_control_360   360 x 640, ratio 2     98 s,  2.7 CPU-min   with JUEGOQUIZ_LONG_TESTS=1
#   play_by_touch_390         390 x 844, ratio 3     55 s,  5.5 CPU-min   with JUEGOQUIZ_LONG_TESTS=1
# The last two run only when JUEGOQUIZ_LONG_TESTS=1 is in the environment (else they are
# skipped): the same checks at other sizes, for minutes of CPU more.
set_tests_properties(web.browser.touch_every_control web.browser.touch_every_control_360 PROPERTIES TIMEOUT 400)
foreach(case files headers plain plain_http)
  juegoquiz_web_test(dist.${case} dist_test.mjs ${case} ${JUEGOQUIZ_WEB_SITE} ${web_scratch}/dist.${case})
  set_tests_properties(web.dist.${case} PROPERTIES PROCESSORS 2)
  set_property(TEST web.dist.${case} APPEND PROPERTY ENVIRONMENT
               "JUEGOQUIZ_PROGRAM=$<TARGET_FILE:juegoquiz>;JUEGOQUIZ_SAVE_TOOL=$<TARGET_FILE:juegoquiz-save>")
endforeach()
