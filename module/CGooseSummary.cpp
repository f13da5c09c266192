/*
 * Drives the General page: it loads the GOOSE tables and the IED name, checks and saves a new IED
 * name, and derives the counts from the model's GOOSE objects and FCDA groups. The connection
 * count packs the published members into consecutive backplane connections, using the type sizes
 * and alignments that CountBackplaneConnections fills for NextMemberOffset.
 */
#include "CGooseSummary.h"

#include "UiServices.h"

#include <vector>

namespace {

constexpr int kConnectionBytes = 496;

struct Member {
    std::string type;
    std::string name;
};

// Gives the name from the type and position: a BOOL group with startOffset 10 yields B0010, B0011
// and so on, and other types yield I-prefixed names.
std::string MemberName(const _FCDA_OBJECT_ROW& group, int index)
{
    return Format(group.dataType == "BOOL" ? "B%04d" : "I%04d", group.startOffset + index);
}

}  // namespace

void CGooseSummary::OnInitDialog()
{
    model_.LoadGooseTables();
    iedName = model_.PathIedName();
}

void CGooseSummary::OnEnChangeIedName()
{
    if (GoosePublishingModel::StartsBadly(iedName)) {
        ShowMessage("IED Name can only be start with an alphabet!");
        iedName.clear();
    }
}

void CGooseSummary::OnBnClickedUpdate()
{
    if (iedName.empty()) {
        ShowMessage("IED Name can not be blank!");
        iedName = model_.publishIedName;
        return;
    }
    if (!GoosePublishingModel::CheckName(iedName, kIedNameLength, "IED Name can only be start with an alphabet!"))
        return;
    model_.SaveIedName(iedName);
    iedName = model_.PathIedName();
}

void CGooseSummary::UpdateCounts()
{
    // Only datasets used by a GOOSE object count; a dataset shared by two objects counts once.
    std::set<std::string> published;
    for (const auto& object : model_.gooseObjects)
        published.insert(object.datasetName);
    long long dataObjects = 0;
    for (const auto& group : model_.fcdaObjects)
        if (published.count(group.datasetName))
            dataObjects += group.dataCount;
    objectCount = std::to_string(model_.gooseObjects.size());
    datasetCount = std::to_string(published.size());
    dataObjectCount = std::to_string(dataObjects);
    connectionCount = std::to_string(CountBackplaneConnections(published));
}

int CGooseSummary::CountBackplaneConnections(const std::set<std::string>& datasetNames)
{
    // The tables are rebuilt on every call; until then NextMemberOffset finds no alignment and
    // returns the offset unchanged.
    m_TypeSize = {{"BOOL", 1}, {"SINT", 1}, {"USINT", 1}, {"BYTE", 1}, {"UBYTE", 1}, {"INT", 2}, {"UINT", 2},
                  {"DINT", 4}, {"PubWithQ_BOOL", 4}, {"PubWithQ_SINT", 4}, {"PubWithQ_USINT", 4},
                  {"PubWithQ_INT", 4}, {"PubWithQ_UINT", 4}, {"PubWithQ_DINT", 8}};
    m_TypeAlign = m_TypeSize;
    m_TypeAlign["PubWithQ_DINT"] = 4;
    if (model_.gooseObjects.empty())
        return 0;

    std::vector<Member> members;
    std::set<std::string> taken;
    // The first pass takes groups whose isKvx38d61850z is not 1, as PubWithQ_ types. The second
    // pass takes the rest with their plain type, where SINT and USINT become BYTE and UBYTE.
    // Within each pass the datasets go in name order.
    for (const bool plain : {false, true})
        for (const auto& dataset : datasetNames)
            for (const auto& group : model_.fcdaObjects) {
                if (group.datasetName != dataset || (group.isKvx38d61850z == 1) != plain)
                    continue;
                std::string type = "PubWithQ_" + group.dataType;
                if (plain)
                    type = group.dataType == "SINT" ? "BYTE" : group.dataType == "USINT" ? "UBYTE" : group.dataType;
                for (int j = 0; j < group.dataCount; ++j) {
                    std::string name = MemberName(group, j);
                    // A name already taken by an earlier group or pass is skipped, so the first
                    // type seen for a name wins.
                    if (taken.insert(name).second)
                        members.push_back({type, std::move(name)});
                }
            }

    const auto size = [this](const std::string& type) {
        const auto found = m_TypeSize.find(type);
        return found == m_TypeSize.end() ? 0 : found->second;
    };
    int count = 0;
    std::size_t start = 0;
    bool stopped = false;
    // Each round walks from start and stops at the member that would reach 496 bytes, and the next
    // round starts there. For example, 130 PubWithQ_DINT members stop at index 61, then at 122,
    // and the last eight end the third round, giving 3.
    do {
        stopped = false;
        int offset = 0;
        int sum = 0;
        for (std::size_t l = start; l < members.size(); ++l) {
            const int next = l + 1 < members.size() ? NextMemberOffset(offset, members[l].type, members[l + 1].type) : 0;
            sum += size(members[l].type);
            if (next >= kConnectionBytes || sum >= kConnectionBytes) {
                // Member l opens the next connection; a member alone never fills one.
                start = l > start ? l : l + 1;
                stopped = true;
                break;
            }
            offset = next;
        }
        ++count;
    } while (stopped);
    return count;
}

// Adds the current type's size and rounds up to the next type's alignment: at offset 0, a BOOL
// followed by a DINT gives 1, rounded up to 4.
int CGooseSummary::NextMemberOffset(int offset, const std::string& current, const std::string& next) const
{
    const auto align = m_TypeAlign.find(next);
    if (align == m_TypeAlign.end() || align->second == 0)
        return offset;
    const auto size = m_TypeSize.find(current);
    int result = offset + (size == m_TypeSize.end() ? 0 : size->second);
    if (align->second > 1)
        result = (result + align->second - 1) / align->second * align->second;
    return result;
}
