/*
 * Makes a randomly named folder for a test and deletes it afterwards.
 */
#include "support/TempDir.h"

#include <random>
#include <system_error>

namespace bw::test {

TempDir::TempDir(const std::string& prefix) {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(rd()));
        std::error_code ec;
        // False also when the folder already exists, so a taken name leads to another try.
        if (std::filesystem::create_directory(candidate, ec)) {
            mPath = candidate;
            return;
        }
    }
    mPath = std::filesystem::temp_directory_path() / prefix;
    std::filesystem::create_directories(mPath);
}

TempDir::~TempDir() {
    std::error_code ec;
    // Restores owner rights a test may have removed, which could block the deletion.
    std::filesystem::permissions(mPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(mPath, ec);
}

}  // namespace bw::test
