# Copies the page, the program and its data, the manifest and the icons into SITE_DIR, and writes the
# service worker and version.json with a version made of their contents. The same sources make the same
# bytes: the file packager's random package id is replaced by a digest of the data it names.
set(program karvun.js karvun.wasm karvun.data)
cmake_policy(VERSION 3.20)
file(REMOVE_RECURSE ${SITE_DIR})
file(MAKE_DIRECTORY ${SITE_DIR}/icons)
file(COPY ${PAGE_DIR}/karvun.webmanifest DESTINATION ${SITE_DIR})
foreach(name IN LISTS program)
  file(COPY ${PROGRAM_DIR}/${name} DESTINATION ${SITE_DIR})
endforeach()
# The page's icon, the manifest's 192 (a phone's home screen) and 256 (its splash; the 512 a browser would
# like would take the site past its budget).
foreach(size 48 192 256)
  if(EXISTS ${ICON_DIR}/karvun-${size}.png)
    file(COPY ${ICON_DIR}/karvun-${size}.png DESTINATION ${SITE_DIR}/icons)
  endif()
endforeach()
file(SHA256 ${SITE_DIR}/karvun.data data_hash)
file(READ ${SITE_DIR}/karvun.js loader)
string(REGEX REPLACE "\"package_uuid\":\"[^\"]*\"" "\"package_uuid\":\"${data_hash}\"" loader "${loader}")
file(WRITE ${SITE_DIR}/karvun.js "${loader}")

# The version: a digest of every file the site serves, the page and the service worker as written below.
file(GLOB_RECURSE kept RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(APPEND kept index.html)
list(SORT kept)
set(hashes "")
foreach(name IN LISTS kept)
  if(name STREQUAL "index.html")
    file(SHA256 ${PAGE_DIR}/index.html hash)
  else()
    file(SHA256 ${SITE_DIR}/${name} hash)
  endif()
  string(APPEND hashes "${name}:${hash}\n")
endforeach()
file(SHA256 ${PAGE_DIR}/sw.js.in sw_hash)
string(APPEND hashes "sw.js:${sw_hash}\n")
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 KARVUN_SITE_VERSION)

# The page names its program with the version, so that no cache between the visitor and the site can give
# it another release's files.
file(READ ${PAGE_DIR}/index.html page)
string(REPLACE "@KARVUN_SITE_VERSION@" "${KARVUN_SITE_VERSION}" page "${page}")
file(WRITE ${SITE_DIR}/index.html "${page}")
file(WRITE ${SITE_DIR}/version.json "{\"version\": \"${KARVUN_SITE_VERSION}\"}\n")
# The files a visitor's browser keeps for the next visit, every one of them (version.json is always asked
# of the site).
set(KARVUN_SITE_FILES "")
foreach(name IN LISTS kept)
  string(APPEND KARVUN_SITE_FILES "  './${name}',\n")
endforeach()
configure_file(${PAGE_DIR}/sw.js.in ${SITE_DIR}/sw.js @ONLY)
