#pragma once
// Which edition of IEC 61850 an SCL file and its logical devices follow, and the functional
// names (ldName) of edition-2 logical devices.
#include "SclTemplateIndex.h"

#include <pugixml.hpp>

#include <map>
#include <string>

// True when the text, split at its first ':', has "IEC 61850-7-4" before and "2007" after it.
bool IsEdition2Namespace(const std::string& ns);

// An edition-2 file: the SCL root has both a "revision" and a "version" attribute.
bool CheckSclEdition(const pugi::xml_node& document);

// The LDevice declares the edition-2 namespace: its LLN0 NamPlt.ldNs instance value passes, or
// else the ldNs value of the LPL DOType of NamPlt in LLN0's LNodeType does.
bool LdDeclaresEdition2(const pugi::xml_node& ldevice, const SclTemplateIndex& templates);

// The LDevice of that inst in the named IED declares edition 2 (always false in an edition-1 file).
bool CheckLdEdition(const pugi::xml_node& document, const SclTemplateIndex& templates,
                    const std::string& iedName, const std::string& ldInst, bool edition2File);
// The same with the IED element already selected.
bool CheckLdEditionOf(const pugi::xml_node& ied, const SclTemplateIndex& templates, const std::string& ldInst,
                      bool edition2File);

// Empties ldNames and, in an edition-2 file, fills it with inst -> ldName for every LDevice of the
// IED that has an "ldName" and declares edition 2.
void CollectLdNames(const pugi::xml_node& document, const SclTemplateIndex& templates,
                    const std::string& iedName, bool edition2File, std::map<std::string, std::string>& ldNames);

// The IED element of that name (the first), or an empty node.
pugi::xml_node SelectIedNode(const pugi::xml_node& document, const std::string& iedName);
