/*
 * Gives the base class's AutoNew a concrete type to work with, adding only a factory and a class
 * name.
 */
#pragma once
#include "resources/downloads/AbstractDownloader.h"

// The downloader of resource files and bundles.
class ResDownloader : public AbstractDownloader {
public:
    static std::shared_ptr<ResDownloader> Loader(const std::string& url, const std::string& md5,
                                                 const std::string& filePath, const std::string& abUrl,
                                                 const std::string& progressKey) {
        return AutoNew<ResDownloader>(url, md5, filePath, abUrl, progressKey);
    }

protected:
    // The constructor is protected, so outside code goes through Loader; the friendship gives the
    // base class access to it.
    friend class AbstractDownloader;
    ResDownloader() = default;
    std::string_view ClassName() const override { return "ResDownloader"; }
};
