#include "backends/web/LocalStorage.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>

namespace {

// clang-format off
// Returns a malloc'ed UTF-8 copy of the value (status 0), null when absent
// (status 1), or a copy of the error (status 2).
EM_JS(char*, ff_storage_get, (const char* key, int* status), {
    var text, code;
    try {
        text = window.localStorage.getItem(UTF8ToString(key));
        code = text === null ? 1 : 0;
    } catch (e) {
        text = (e && e.name ? e.name + ": " : "") + (e && e.message ? e.message : String(e));
        code = 2;
    }
    HEAP32[status >> 2] = code;
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

// Stores the value, or removes the key when value is null. Null when done, else
// a malloc'ed copy of the error.
EM_JS(char*, ff_storage_write, (const char* key, const char* value), {
    try {
        if (value)
            window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        else
            window.localStorage.removeItem(UTF8ToString(key));
        return 0;
    } catch (e) {
        var text = (e && e.name ? e.name + ": " : "") + (e && e.message ? e.message : String(e));
        var size = lengthBytesUTF8(text) + 1;
        var copy = _malloc(size);
        stringToUTF8(text, copy, size);
        return copy;
    }
});
// clang-format on

std::string TakeText(char* text) {
    std::string copy(text);
    std::free(text);
    return copy;
}

bool Write(const std::string& key, const char* value, std::string& error) {
    char* failure = ff_storage_write(key.c_str(), value);
    if (!failure) return true;
    error = TakeText(failure);
    return false;
}

}  // namespace

namespace backends::web {

KeyValueStorage::Read LocalStorage::Get(const std::string& key, std::string& value) {
    int status = 0;
    char* text = ff_storage_get(key.c_str(), &status);
    if (text) value = TakeText(text);
    if (status == 1) return Read::Missing;
    return status == 0 ? Read::Found : Read::Failed;
}

bool LocalStorage::Set(const std::string& key, const std::string& value, std::string& error) {
    return Write(key, value.c_str(), error);
}

bool LocalStorage::Remove(const std::string& key, std::string& error) {
    return Write(key, nullptr, error);
}

}  // namespace backends::web
