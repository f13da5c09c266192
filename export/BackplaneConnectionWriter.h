#pragma once
// Writes the implicit connections that the packer reports as "Connection" elements, records the
// index ranges of every high-priority connection and hands the normal-priority values to the
// Logix export's lists.
#include "ConnectionItemRecorder.h"
#include "ConnectionPacker.h"

#include <array>
#include <string>

namespace Dravken::Formats {
class CQorXml;
}

class BackplaneConnectionWriter : public IPackingSink {
public:
    BackplaneConnectionWriter(ModuleConfigState& state, L5xExportState& l5x, Dravken::Formats::CQorXml& xml)
        : state_(state), xml_(xml), recorder_(state, l5x)
    {
    }

    void SourceResumed(PackSource source, std::size_t index, int connection) override;
    void ItemPlaced(PackSource source, std::size_t index, int connection, int offset,
                    const std::string& type) override;
    void ItemExcluded(PackSource source, std::size_t index, const std::string& type) override;
    void ConnectionClosed(int connection, bool highPriority) override;

    static std::string NumberText(int connection);

private:
    enum class Image { None, Input, Output };

    // Opens the connection and the image the source goes into, closing the input image first
    // when the output image is next.
    void Enter(int connection, PackSource source);
    bool HighPriority(PackSource source) const;
    // The entry size of a normal-priority value: 0 when its type is its row's DO type.
    int EntrySize(const std::string& tagName, const std::string& type) const;
    std::size_t SourceSize(PackSource source) const;

    ModuleConfigState& state_;
    Dravken::Formats::CQorXml& xml_;
    ConnectionItemRecorder recorder_;
    int open_ = 0;
    Image image_ = Image::None;
    std::array<int, 6> ranges_{};
};
