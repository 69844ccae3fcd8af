# The site folder, build/web/site: the page and its program, data, manifest, icons and service worker, as
# any static host serves them. Made anew whenever one of them changes.
set(site_dir ${CMAKE_BINARY_DIR}/site)
set(site_sources ${CMAKE_CURRENT_LIST_DIR}/index.html ${CMAKE_CURRENT_LIST_DIR}/karvun.webmanifest
                 ${CMAKE_CURRENT_LIST_DIR}/sw.js.in ${CMAKE_CURRENT_LIST_DIR}/make_site.cmake)
add_custom_command(
  OUTPUT ${site_dir}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${site_dir} -DPAGE_DIR=${CMAKE_CURRENT_LIST_DIR}
          -DPROGRAM_DIR=$<TARGET_FILE_DIR:karvun> -DICON_DIR=${PROJECT_SOURCE_DIR}/assets/icons
          -P ${CMAKE_CURRENT_LIST_DIR}/make_site.cmake
  DEPENDS karvun ${site_sources}
  COMMENT "Making the site folder ${site_dir}")
add_custom_target(karvun-site ALL DEPENDS ${site_dir}/sw.js)
