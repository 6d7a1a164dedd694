# Writes <SITE>/sw.js from sw.js.in with a version made from the build's files,
# so any change to the game or the page names a new cache.
set(stamp "")
foreach(file fingerfall.js fingerfall.wasm fingerfall.data index.html style.css page.js
        manifest.webmanifest icons/icon-192.png icons/icon-512.png)
  file(SHA256 "${SITE}/${file}" sum)
  string(APPEND stamp "${sum}")
endforeach()
string(SHA256 version "${stamp}")
string(SUBSTRING "${version}" 0 16 FF_BUILD_VERSION)
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
