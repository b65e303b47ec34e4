# Writes SITE/service_worker.js from TEMPLATE with the site's files and a version
# made of their contents, so that every change of a file is a new cache.
#   cmake -DSITE=<folder> -DTEMPLATE=<service_worker.js.in> -P write_service_worker.cmake
set(files index.html kukkaviisari.js kukkaviisari.wasm HIPPI.BMP manifest.webmanifest icon-192.png icon-512.png)
set(sums "")
set(list "'./'")
foreach(file IN LISTS files)
    if(NOT EXISTS "${SITE}/${file}")
        message(FATAL_ERROR "${SITE}/${file} is missing")
    endif()
    file(SHA256 "${SITE}/${file}" sum)
    string(APPEND sums "${sum}")
    string(APPEND list ", '${file}'")
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING "${version}" 0 16 KUKKA_SITE_VERSION)
set(KUKKA_SITE_FILES "${list}")
configure_file("${TEMPLATE}" "${SITE}/service_worker.js" @ONLY)
