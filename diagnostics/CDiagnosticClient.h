#pragma once
// A module transaction client: the requests the module understands. Operations return 0 or
// -1000; the connection test true or false.
#include "LoadXml.h"

#include <cstdint>
#include <string>

class CDiagnosticClient {
public:
    virtual ~CDiagnosticClient() = default;

    const std::string& Host() const { return host_; }

    // Null host: the stored one.
    virtual bool TestConnection(const std::string* host) = 0;
    virtual void Close() = 0;
    virtual int GetRunningDrivers(XmlDocPtr& doc) = 0;
    virtual int GetEventLogCache(XmlDocPtr& doc) = 0;
    virtual int SetTagValue(const std::string& tag, const std::string& value) = 0;
    virtual int GetTagValue(const std::string& tag, XmlDocPtr& doc) = 0;
    // Sends "trn=gettagsvalue&count=<count>" followed by the tag list as given.
    virtual int GetTagsValue(int count, const std::string& tagList, XmlDocPtr& doc) = 0;
    // Downloads the running configuration into the per-user folder and loads it.
    virtual int ReadConfig(XmlDocPtr& doc) = 0;
    // Uploads the file as the module's configuration.
    virtual int SaveConfig(uint16_t crc16, const std::string& path) = 0;
    virtual int Shutdown() = 0;

protected:
    std::string host_;
};
