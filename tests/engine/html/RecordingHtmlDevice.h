/*
 * Lets a test check HTML layout and drawing as plain data. A caller asks the device for fonts and
 * images, measures with them, then draws through them, and each object writes back into the draws
 * list of the device that made it, so the order of that list is the order of drawing. The device
 * also logs what was requested and keeps shared references to what it handed out. Fonts and images
 * hold a plain reference to the device, so it must outlive them.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/html/HtmlDevice.h"

namespace htmltest {

// A device whose fonts measure every code point as half the size wide and a line as the size
// high, whose images are the size their source asks for ("w x h"), and which writes every
// draw as a line of text.
class RecordingHtmlDevice : public engine::HtmlDevice {
public:
    std::vector<std::string> draws;
    std::vector<std::string> fontKeys, imageSources;
    int releases = 0;

    class Font : public engine::HtmlFont {
    public:
        Font(RecordingHtmlDevice& device, std::string key, int size) : device_(device), key_(std::move(key)), size_(size) {}
        int Width(std::string_view utf8) override {
            int count = 0;
            // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "Zü" with its
            // three bytes counts as 2.
            for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
            // Multiplying first loses at most half a unit: 3 code points at size 15 give 45 / 2 =
            // 22, not 3 * 7 = 21.
            return count * size_ / 2;
        }
        int LineHeight() override { return size_; }
        void Draw(const std::string& id, const std::string& text, const engine::HtmlRect& r, const engine::Color& c,
                  const engine::HtmlTextEffect& e, const std::string& link, engine::Transform*) override {
            device_.draws.push_back(fmt::format("text {} '{}' {},{} {}x{} #{:02x}{:02x}{:02x} fx{}/{} id={} link={}", key_,
                                                text, r.x, r.y, r.width, r.height, channel(c.r), channel(c.g),
                                                channel(c.b), static_cast<int>(e.kind), e.amount, id, link));
        }
        // Adding 0.5 rounds to the nearest integer: 0.5 becomes 128, written as 80 in hex. Inputs
        // are meant to lie between 0 and 1, which keeps each channel at two digits.
        static int channel(float v) { return static_cast<int>(v * 255.0f + 0.5f); }

    private:
        RecordingHtmlDevice& device_;
        std::string key_;
        int size_;
    };

    class Image : public engine::HtmlImage {
    public:
        Image(RecordingHtmlDevice& device, std::string src, int w, int h) : device_(device), src_(std::move(src)), w_(w), h_(h) {}
        int Width() override { return w_; }
        int Height() override { return h_; }
        void Draw(const std::string& id, const engine::HtmlRect& r, const engine::Color&, const std::string& link,
                  engine::Transform*) override {
            device_.draws.push_back(fmt::format("image {} {},{} {}x{} id={} link={}", src_, r.x, r.y, r.width, r.height, id, link));
        }

    private:
        RecordingHtmlDevice& device_;
        std::string src_;
        int w_, h_;
    };

    std::shared_ptr<engine::HtmlFont> LoadFont(const std::string& face, int size, bool bold, bool italic) override {
        const std::string key = fmt::format("{}{}{}{}", face, size, bold ? "b" : "", italic ? "i" : "");
        // Logged before the lookup, so requests answered from the cache show up too. "Arial", 12,
        // bold gives "Arial12b".
        fontKeys.push_back(key);
        for (const auto& [k, font] : fonts_)
            if (k == key) return font;
        fonts_.emplace_back(key, std::make_shared<Font>(*this, key, size));
        return fonts_.back().second;
    }
    std::shared_ptr<engine::HtmlImage> LoadImage(const std::string& src, int fps) override {
        imageSources.push_back(fmt::format("{}@{}", src, fps));
        int w = 1, h = 1;
        // A source that does not start with a number leaves both at 1, and "20" alone gives 20 by
        // 1.
        std::sscanf(src.c_str(), "%dx%d", &w, &h);
        auto image = std::make_shared<Image>(*this, src, w, h);
        // Images are not cached as fonts are: the same source loaded twice gives two objects.
        images_.push_back(image);
        return image;
    }
    void FillRect(const engine::HtmlRect& r, const engine::Color&, engine::Transform*) override {
        draws.push_back(fmt::format("fill {},{} {}x{}", r.x, r.y, r.width, r.height));
    }
    void Release() override {
        ++releases;
        // Drops only the device's own references. An object that somebody else still holds lives
        // on, and the logs are kept.
        fonts_.clear();
        images_.clear();
    }

    // How many holders the images made so far have besides this device.
    long imageUsers() const {
        // The device's own reference is taken off: an image held by two others has a use count of
        // 3 and adds 2. After a Release the sum starts again from zero.
        long n = 0;
        for (const auto& image : images_) n += image.use_count() - 1;
        return n;
    }

private:
    std::vector<std::pair<std::string, std::shared_ptr<Font>>> fonts_;
    std::vector<std::shared_ptr<Image>> images_;
};

}  // namespace htmltest
