/*
 * Checks a scene file, or rewrites it with values captured from its own components. Capturing
 * parses the text twice: once to build the scene in a local engine, and once as an ordered
 * document to be patched and written back. The JSON pointer recorded for each built component
 * links the two. Reading or building problems end the work before anything is written.
 */
#include "engine/scene/SceneTools.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Reflection.h"
#include "engine/core/StdCompat.h"
#include "engine/scene/Capturable.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {

using Document = nlohmann::ordered_json;

// Fields hold floats: write each number with the shortest text that reads back
// as the same float (0.1, not 0.10000000149011612).
void ShortenFloats(Document& j) {
    // Integers fail this test and keep their exact value. The buffer holds back one byte for the
    // terminator that strtod needs.
    if (j.is_number_float()) {
        char text[32];
        auto r = ToChars(text, text + sizeof text - 1, static_cast<float>(j.get<double>()));
        *r.ptr = '\0';
        j = std::strtod(text, nullptr);
        return;
    }
    if (j.is_structured())
        for (auto& e : j) ShortenFloats(e);
}

// The temporary file sits beside the target so that the rename stays within one file system. Until
// that rename succeeds, path keeps its old content.
bool WriteAtomically(const std::string& path, const std::string& text, std::string& error) {
    std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        error = path + ": cannot write " + temp;
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    // The call stands before "&& ok" so that the file is closed even after a failed write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        error = path + ": cannot replace the file";
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> CheckSceneFile(const std::string& path, const AudioClipLookup& clips) {
    TextReading file = ReadTextFile(path, InputLimits{}.maxBytes);
    if (!file.ok()) return {std::move(file.error)};
    // No sprite lookup is passed, so sprite names can only resolve to sprites the file itself
    // declares.
    return ValidateSceneText(file.text, path, SceneLookups{{}, clips});
}

bool CaptureSceneFile(const std::string& path, std::string& error, const AudioClipLookup& clips) {
    TextReading file = ReadTextFile(path, InputLimits{}.maxBytes);
    if (!file.ok()) {
        error = std::move(file.error);
        return false;
    }
    const std::string& text = file.text;
    SceneErrors errors(path);
    nlohmann::json doc;
    // built holds raw pointers to components living in this engine's scene, so the engine must
    // outlive their use.
    Engine engine;
    BuiltScene built;
    if (ParseSceneText(text, doc, errors)) {
        engine.scene().BeginLoad();
        built = BuildScene(doc, engine.scene(), SceneLookups{{}, clips}, errors);
    }
    if (!errors.Empty()) {
        error.clear();
        for (const std::string& line : errors.Lines()) error += line + "\n";
        return false;
    }
    // Patch a copy that keeps the file's key order; only captured fields change.
    Document out = ReadOrderedJsonText(text, path).value;
    for (const BuiltComponent& b : built.components) {
        auto* capturable = dynamic_cast<ICapturable*>(b.component);
        if (!capturable) continue;
        // Must come before the Write calls below, which read the fields back from the component.
        capturable->Capture();
        const TypeInfo* type = TypeRegistry::Instance().Find(b.component->TypeName());
        // Both documents come from the same text, so array indexes such as /objects/0/components/1
        // agree even if key order differs. A missing "fields" entry is created.
        Document& fields = out[Document::json_pointer(b.pointer)]["fields"];
        // Names without a registered field are skipped.
        for (const std::string& name : capturable->CapturedFields())
            if (const FieldInfo* field = type ? type->FindField(name) : nullptr) {
                Document value = field->Write(*b.component);
                ShortenFloats(value);
                fields[name] = std::move(value);
            }
    }
    return WriteAtomically(path, out.dump(2) + "\n", error);
}

}  // namespace engine
