# Run by `cmake --install` once the site is laid out: writes its service
# worker, sw.js, from ZELVA_SERVICE_WORKER_TEMPLATE with the list of the
# site's files and a version made of their hashes, so that a site with any
# file changed has a new worker, which the browser installs in place of the
# old one.
# A relative prefix (--prefix P) lies in the folder the install runs in; a
# glob would take it as relative to nothing and find no file.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(site "$ENV{DESTDIR}${prefix}")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${site}" "${site}/*")
list(REMOVE_ITEM files sw.js)
list(SORT files)

set(hashes "")
set(listed "'./'")
foreach(file IN LISTS files)
  file(SHA256 "${site}/${file}" hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND listed ",\n  '${file}'")
endforeach()
string(SHA256 ZELVA_SITE_VERSION "${hashes}")
string(SUBSTRING "${ZELVA_SITE_VERSION}" 0 16 ZELVA_SITE_VERSION)
set(ZELVA_SITE_FILES "${listed}")
configure_file("${ZELVA_SERVICE_WORKER_TEMPLATE}" "${site}/sw.js" @ONLY)
message(STATUS "Service worker: ${site}/sw.js, version ${ZELVA_SITE_VERSION}")
