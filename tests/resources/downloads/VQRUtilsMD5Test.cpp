/*
 * Checks the MD5 helpers of VQRUtils against published digests and against each other. The forms
 * taking bytes, a path, or a path with a mutex must agree on the digest, but they differ in letter
 * case and in how they report a missing file. The hex table is tested separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "core/VQRUtils.h"
#include "engine/services/Debug.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/TempDir.h"

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The lambda takes unsigned char because std::toupper is undefined for negative char values.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

struct DigestCase {
    std::string input;
    std::string md5;
};

// Reference digests from RFC 1321's test suite.
const std::vector<DigestCase> kRfcCases = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

class MD5Files : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& content) {
        const auto path = dir.path() / name;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    testsupport::TempDir dir;
};

TEST_F(MD5Files, EveryFormGivesTheReferenceDigest) {
    std::mutex lock;
    for (const DigestCase& c : kRfcCases) {
        const std::string file = Write("input.bin", c.input);
        EXPECT_EQ(VQRUtils::CalcMD5(bytesOf(c.input)), c.md5) << c.input;
        EXPECT_EQ(VQRUtils::CalcMD5(file), c.md5) << c.input;
        EXPECT_EQ(VQRUtils::CalcMD5ByPath(file), c.md5) << c.input;
        // The form taking a mutex returns upper-case digits, unlike the other three.
        EXPECT_EQ(VQRUtils::CalcMD5InThread(file, lock), upper(c.md5)) << c.input;
    }
    // Succeeds only if each call above has unlocked the mutex again.
    EXPECT_TRUE(lock.try_lock());
    lock.unlock();
}

TEST_F(MD5Files, AFileLongerThanOneReadMatchesItsBytes) {
    // This is 196,625 bytes: three blocks of 65,536 and a short rest of 17.
    std::string content(3 * 65536 + 17, '\0');
    // The values repeat every 251 bytes, which does not divide 65,536. Successive blocks therefore
    // differ, and one that is skipped or read twice changes the digest.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 31 % 251);
    const std::string file = Write("large.bin", content);
    EXPECT_EQ(VQRUtils::CalcMD5(file), VQRUtils::CalcMD5(bytesOf(content)));
}

TEST_F(MD5Files, MissingAndUnreadableFiles) {
    const std::string missing = (dir.path() / "missing.bin").string();
    testsupport::EngineLogCapture log;
    // For a missing file this form returns an empty string without logging an error, while the
    // other two throw.
    EXPECT_EQ(VQRUtils::CalcMD5ByPath(missing), "");
    EXPECT_EQ(log.count(engine::LogType::Error), 0u);
    EXPECT_THROW(VQRUtils::CalcMD5(missing), std::system_error);
    std::mutex lock;
    EXPECT_THROW(VQRUtils::CalcMD5InThread(missing, lock), std::system_error);

    // A folder exists but cannot be read as a file.
    EXPECT_EQ(VQRUtils::CalcMD5ByPath(dir.str()), "");
    // The capture has been running since the missing file, so the single error belongs to the
    // folder.
    ASSERT_EQ(log.count(engine::LogType::Error), 1u);
    EXPECT_NE(log.messages().back().condition.find("VQRUtils"), std::string::npos);
}

TEST(HexStringTable, HoldsTwoUpperCaseDigitsPerByte) {
    const auto& table = VQRUtils::hexStringTable();
    // Parsing each entry back as base 16 must give its own index, which also proves the order of
    // the two digits.
    for (std::size_t i = 0; i < table.size(); ++i) {
        ASSERT_EQ(table[i].size(), 2u);
        EXPECT_EQ(std::stoi(table[i], nullptr, 16), static_cast<int>(i));
        EXPECT_EQ(table[i], upper(table[i]));
    }
    EXPECT_EQ(table[0x0A], "0A");
    EXPECT_EQ(table[0xFF], "FF");
}

}  // namespace
