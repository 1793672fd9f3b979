#include "rules/plain_json.h"

#include <gtest/gtest.h>

#include <string>

namespace gen {
namespace {

// The plain reader must make exactly what the JSON library makes (the same
// values of the same types, keys in the same order) or decline; it must
// never take a text the library refuses.
TEST(PlainJson, AgreesWithTheLibraryOrDeclines) {
    struct Case {
        std::string text;
        bool plain;   // the plain reader takes it
    };
    const Case cases[] = {
        {R"({"format":"chargen-character","version":2,"seed":4294967295,"name":"Heskx"})", true},
        {" \t\r\n{ \"a\" : [ 1 , -2 , 0 , -0 , true , false , null , { } , [ ] ] }\n ", true},
        {R"({"name":"Gr\u00fcn"})", false},
        {"{\"name\":\"Gr\xc3\xbcn \xe2\x82\xac \xf0\x9f\x8e\xb2\"}", true},
        {R"({"quote":"a\"b\\c\/d\b\f\n\r\t"})", true},
        {R"({"a":1,"a":2})", false},
        {R"({"a":{"b":1},"c":{"b":2}})", true},
        {R"({"a":1.5})", false},
        {R"({"a":1e3})", false},
        {R"({"a":123456789012345678})", true},
        {R"({"a":1234567890123456789})", false},
        {R"({"a":-123456789012345678})", true},
        {R"({"a":01})", false},
        {R"({"a":-})", false},
        {R"({"a":1,})", false},
        {R"([1,2)", false},
        {R"({"a":1} x)", false},
        {R"({"a":1}{})", false},
        {R"({"a":tru})", false},
        {R"({"a":"\x"})", false},
        {"{\"a\":\"tab\tinside\"}", false},
        {std::string("{\"a\":1}\0", 8), false},
        {std::string("{\"a\":\"x\0y\"}", 11), false},
        {"{\"a\":\"\xc0\xaf\"}", false},          // overlong
        {"{\"a\":\"\xed\xa0\x80\"}", false},      // a surrogate
        {"{\"a\":\"\xf4\x90\x80\x80\"}", false},  // past U+10FFFF
        {"{\"a\":\"\xe2\x82\"}", false},          // cut short
        {"{\"a\":\"\x80\"}", false},
        // Long strings, read eight bytes at a time: each kind of byte that
        // ends a plain run, at different places in a word.
        {R"({"log":["Physical Strength: 10 on 4-18","Hit Points: 6 on 1-6 and some more text"]})", true},
        {R"({"a":"abcdefghijklmnopq\"rstuvwxyz0123456789"})", true},
        {R"({"a":"abcdefghijklmnop\\qrstuvwxyz0123456789"})", true},
        {"{\"a\":\"abcdefghijklmno\xc3\xa9pqrstuvwxyz0123456789\"}", true},
        {"{\"a\":\"abcdefghijklmn\x7fopqrstuvwxyz0123456789\"}", true},
        {"{\"a\":\"abcdefghijklm\x1fnopqrstuvwxyz0123456789\"}", false},
        {"{\"a\":\"abcdefghijkl\x80mnopqrstuvwxyz0123456789\"}", false},
        {"{\"a\":\"abcdefghijklmnopqrstuvwxyz0123456789", false},
        {"", false},
        {"   ", false},
        {"42", true},
        {std::string(70, '[') + std::string(70, ']'), false},
        {std::string(60, '[') + std::string(60, ']'), true},
    };
    const auto types = [](const Json& j, const auto& self) -> std::string {
        std::string t = j.type_name();
        if (j.is_number()) t += j.is_number_unsigned() ? "u" : "i";
        if (j.is_structured())
            for (const auto& item : j.items()) t += item.key() + "(" + self(item.value(), self) + ")";
        return t;
    };
    // Each text read into a new value, and into the value that holds the
    // text before it and then the one after it (read into the room of
    // another shape, or the same shape again).
    Json kept = Json::parse(R"({"a":[1,{"b":"x"}],"name":"a long name of many letters"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Json fresh;
        EXPECT_EQ(read_plain_json(c.text, fresh), c.plain);
        const bool again = read_plain_json(c.text, kept);
        EXPECT_EQ(again, c.plain);
        if (!c.plain) {
            EXPECT_TRUE(fresh.is_null());
            EXPECT_TRUE(kept.is_null());
            kept = Json::parse(R"({"a":[1,2,3],"name":"x","more":{"c":true}})");
            continue;
        }
        const Json library = Json::parse(c.text);
        for (const Json* plain : {&fresh, &kept}) {
            EXPECT_EQ(plain->dump(), library.dump());
            EXPECT_EQ(types(*plain, types), types(library, types));
        }
        EXPECT_TRUE(read_plain_json(c.text, kept));
        EXPECT_EQ(kept.dump(), library.dump());
    }
}

// Freeing leaves nothing behind, however deep the value.
TEST(PlainJson, FreesValuesOfAnyDepth) {
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    Json value = Json::parse(deep);
    free_json(value);
    EXPECT_TRUE(value.is_null());
    value = Json::parse(R"({"a":[1,{"b":"some text longer than a short string"}],"c":{}})");
    free_json(value);
    EXPECT_TRUE(value.is_null());
}

}  // namespace
}  // namespace gen
