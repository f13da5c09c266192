/*
 * Loads the source SCL, copies its first IED count times right after the original, and gives each
 * copy its own copies of every ConnectedAP that named the original, with iedName and IP rewritten.
 * Only once all copies exist are the original IED and its ConnectedAPs removed, and the result is
 * saved into the given TempDir.
 */
#pragma once
// Substation files of any size for benchmarks: the first IED of a real file copied under new
// names, each copy with its ConnectedAP elements and an IP address of its own.
#include "SclXml.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

inline std::string GeneratedIedName(int number)
{
    // The %03d pads to at least three digits (7 gives "IED007", 1234 gives "IED1234"), and sixteen
    // bytes hold any int.
    char name[16];
    std::snprintf(name, sizeof name, "IED%03d", number);
    return name;
}

// Writes <dir>/generated-<count>.scd with IED001 ... IED<count>; the data type templates stay shared.
inline std::string GenerateScd(const std::string& source, int count, const TempDir& dir)
{
    pugi::xml_document doc;
    EXPECT_TRUE(LoadSclDocument(doc, source));
    pugi::xml_node scl = doc.child("SCL");
    pugi::xml_node ied = scl.child("IED");
    const std::string original = ied.attribute("name").value();
    std::vector<pugi::xml_node> aps;
    for (pugi::xml_node subNetwork : scl.child("Communication").children("SubNetwork")) {
        for (pugi::xml_node ap : subNetwork.children("ConnectedAP")) {
            if (original == ap.attribute("iedName").value())
                aps.push_back(ap);
        }
    }
    // after tracks the last inserted IED, so the copies land in order IED001, IED002, ... after
    // the original.
    pugi::xml_node after = ied;
    // Entries start as null nodes, which test false, so each ConnectedAP's first copy goes right
    // after it and later copies follow the previous copy.
    std::vector<pugi::xml_node> lastCopy(aps.size());
    for (int i = 1; i <= count; ++i) {
        const std::string name = GeneratedIedName(i);
        after = scl.insert_copy_after(ied, after);
        after.attribute("name").set_value(name.c_str());
        for (size_t k = 0; k < aps.size(); ++k) {
            pugi::xml_node copy = aps[k].parent().insert_copy_after(aps[k], lastCopy[k] ? lastCopy[k] : aps[k]);
            lastCopy[k] = copy;
            copy.attribute("iedName").set_value(name.c_str());
            for (pugi::xml_node p : copy.child("Address").children("P")) {
                if (std::string(p.attribute("type").value()) == "IP") {
                    const std::string ip = "10." + std::to_string(k) + "." + std::to_string(i / 250) + "." +
                                           std::to_string(i % 250 + 1);
                    p.text().set(ip.c_str());
                }
            }
        }
    }
    // The originals are the templates for every copy, so they can only be removed after the loop.
    scl.remove_child(ied);
    for (pugi::xml_node ap : aps)
        ap.parent().remove_child(ap);
    const std::string path = dir / ("generated-" + std::to_string(count) + ".scd");
    EXPECT_TRUE(doc.save_file(path.c_str()));
    return path;
}
