/*
 * Compares the type registry with a table of expected names, looking up each listed type and then
 * its fields and methods. Renaming a member in code without changing the scenes that use it shows
 * up here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "engine/core/Reflection.h"

namespace {

// Scene files name these types, fields and buttons' methods.
TEST(ServicesTypesTest, RegistersTheSceneFacingNames) {
    struct Case {
        std::string type;
        std::vector<std::string> fields;
        std::vector<std::string> methods;
    };
    const std::vector<Case> cases = {
        {"NativeShare",
         {"subject", "ShareMessage", "ScreenshotName", "ShareWindowTittle"},
         {"Share"}},
        {"Share", {"subject", "body"}, {"OnShare"}},
        {"Rate", {}, {"RateUs"}},
        {"FacebookPage", {"PageLink", "PageId"}, {"OnClick"}},
        {"PrivacyPolicy", {}, {"Privacy_Policy"}},
        {"ConnectionUtils", {"Delay"}, {}},
    };
    // Fills the registry that the lookups below read.
    RegisterAllTypes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(c.type);
        // The pointer is dereferenced below, so a missing type ends the whole test here.
        ASSERT_NE(info, nullptr);
        // The counts catch an extra member; the lookups that follow catch a missing or renamed
        // one.
        EXPECT_EQ(info->fields.size(), c.fields.size());
        for (const std::string& field : c.fields)
            EXPECT_NE(info->FindField(field), nullptr) << field;
        EXPECT_EQ(info->methods.size(), c.methods.size());
        for (const std::string& method : c.methods)
            EXPECT_NE(info->FindMethod(method), nullptr) << method;
    }
}

}  // namespace
