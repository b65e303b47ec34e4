# Writes a gzip beside each of the site's files that compress, for servers that send
# them as they are (frontends/web/serve_site.py does). Run after every other step.
#   cmake -DSITE=<folder> -DGZIP=<gzip> -P compress_site.cmake
foreach(file index.html kukkaviisari.js kukkaviisari.wasm manifest.webmanifest service_worker.js HIPPI.BMP)
    execute_process(COMMAND "${GZIP}" -9 -n -k -f "${SITE}/${file}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip failed on ${SITE}/${file}")
    endif()
endforeach()
