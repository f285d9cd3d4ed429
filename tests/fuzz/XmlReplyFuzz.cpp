// A reply of the member service or of the web-site service, read into the small tree their
// readers walk: no document may nest deeper than a reply does, nor exhaust the stack.
#include "FuzzSupport.h"

#include "national/XmlReply.h"

#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzSession();
    XmlParseError error;
    const std::optional<XmlElement> root = ParseXml(FuzzBytes(data, size), &error);
    if (!root) {
        FuzzCheck(!error.reason.isEmpty(), "a refused reply says why");
        return 0;
    }
    std::vector<std::pair<const XmlElement*, int>> open{{&*root, 1}};
    while (!open.empty()) {
        const auto [element, depth] = open.back();
        open.pop_back();
        FuzzCheck(depth <= kMaxXmlDepth, "no element lies deeper than a reply may nest");
        FuzzCheck(!element->name.isEmpty(), "every element has a name");
        for (const XmlElement& child : element->children) {
            open.emplace_back(&child, depth + 1);
        }
    }
    return 0;
}
