// Writes frames to a store in the folder given as its only argument until it is killed. Each frame sets every
// key to the frame number (and "odd" only on odd frames), commits the frame, then reports the number on stdout.
// Every 32nd frame also saves, so kills land in checkpoints too.
#include "platform/store/SqliteStore.h"

#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER [FRAMES]\n", argv[0]);
        return 2;
    }
    long frames = argc > 2 ? std::stol(argv[2]) : -1;
    auto store = bw::SqliteStore::Open(argv[1]);
    const std::string padding(200, 'x');
    for (int frame = store->GetInt("frame", 0) + 1; frames != 0; ++frame, --frames) {
        store->SetInt("frame", frame);
        for (int k = 0; k < 16; ++k) {
            store->SetInt("k" + std::to_string(k), frame);
        }
        store->SetFloat("f", static_cast<float>(frame));
        store->SetString("s", "frame " + std::to_string(frame) + " " + padding);
        if (frame % 2 == 1) {
            store->SetInt("odd", frame);
        } else {
            store->DeleteKey("odd");
        }
        store->CommitFrame();
        if (frame % 32 == 0) {
            store->Save();
        }
        std::string line = std::to_string(frame) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            return 1;
        }
    }
    return 0;
}
