/*
 * Generates the benchmark's telephone records deterministically: one std::mt19937, seeded by the
 * caller, drives every choice, so the same n and seed always give the same records. Each field
 * comes from the fixed word arrays below or from random digits. The RECIDs 1..n are shuffled with
 * that same generator before any field is filled. Because all draws share one stream, adding,
 * removing or reordering any rng() call changes every record after it.
 */
#include "bench_data.h"

#include <algorithm>
#include <random>

namespace ledgerly::bench {

namespace {
// Several first and last names hold "ann" at the start, middle or end and in either case, and some
// use non-ASCII UTF-8 letters.
const char* kFirst[] = {"Ann",    "Anna",   "Joanna", "Hannah", "Susanne", "Marianne", "Bob",
                        "Carl",   "David",  "Emma",   "Frank",  "Grace",   "Henry",    "Isabel",
                        "Jack",   "Karen",  "Liam",   "Mia",    "Noah",    "Olivia",   "Peter",
                        "Quinn",  "Rachel", "Sam",    "Tina",   "Ulrich",  "Vera",     "Walter",
                        "Xenia",  "Yusuf",  "Zoë",    "Élodie", "Jürgen",  "Søren",    "Luca",
                        "Giulia", "Mateo",  "Sofía",  "Chen",   "Aiko",    "Priya",    "Omar"};
const char* kLast[] = {"Smith",    "Johnson",  "Williams", "Brown",     "Jones",       "Garcia",
                       "Miller",   "Davis",    "Müller",   "Schneider", "Fischer",     "Weber",
                       "Martin",   "Bernard",  "Dubois",   "Rossi",     "Russo",       "Ferrari",
                       "Hansen",   "Johansen", "Nielsen",  "Kowalski",  "Nowak",       "Novák",
                       "Tanaka",   "Suzuki",   "Kim",      "Lee",       "Park",        "Nguyen",
                       "Hannover", "Mann",     "Annand",   "O'Brien",   "García-López"};
// Three of the 19 entries are empty, so about 3 records in 19 have no company.
const char* kCompany[] = {"",
                          "",
                          "Acme Corp",
                          "Globex",
                          "Initech",
                          "Umbrella",
                          "Stark Ind.",
                          "Wayne Ent.",
                          "Hooli",
                          "Vandelay",
                          "Soylent",
                          "Tyrell",
                          "Cyberdyne",
                          "Wonka",
                          "Oceanic",
                          "Massive Dynamic",
                          "Aperture Science",
                          "Black Mesa",
                          ""};
const char* kStreet[] = {"Main St",        "Oak Ave",  "Elm Rd",    "Hauptstraße",
                         "Rue de la Paix", "Via Roma", "Market Sq", "High St"};
const char* kWords[] = {"call",     "back",   "after", "lunch",   "meeting", "about",  "project",
                        "birthday", "in",     "June",  "prefers", "email",   "office", "moved",
                        "to",       "Berlin", "ask",   "for",     "invoice", "number"};
}  // namespace

std::vector<Phone> makePhones(int n, uint32_t seed) {
    std::mt19937 rng(seed);
    // Picks one entry uniformly, apart from modulo bias; sizeof arr / sizeof arr[0] works only
    // because arr binds by reference to the array itself, not to a pointer.
    auto pick = [&](auto& arr) { return std::string(arr[rng() % (sizeof arr / sizeof arr[0])]); };
    auto number = [&]() {
        char buf[24];
        // Area code 200..899, then 000..999 and 0000..9999, e.g. "(212) 045-0078": always 14
        // characters, well inside the 24-byte buffer.
        std::snprintf(buf, sizeof buf, "(%03u) %03u-%04u", static_cast<unsigned>(200 + rng() % 700),
                      static_cast<unsigned>(rng() % 1000), static_cast<unsigned>(rng() % 10000));
        return std::string(buf);
    };
    std::vector<int32_t> ids(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        ids[static_cast<size_t>(i)] = i + 1;
    }
    // Shuffled before any field is drawn, so the ids take the first values of the stream.
    std::shuffle(ids.begin(), ids.end(), rng);
    std::vector<Phone> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Phone& p = out[static_cast<size_t>(i)];
        p.fname = pick(kFirst);
        p.lname = pick(kLast);
        p.company = pick(kCompany);
        // Two lines joined by CRLF: a house number 1..999 with a street, then a postal code
        // 10000..99998.
        p.address = std::to_string(1 + rng() % 999) + " " + pick(kStreet) + "\r\n" +
                    std::to_string(10000 + rng() % 89999) + " Springfield";
        if (rng() % 3 == 0) {
            // About one record in three gets this second address; the rest leave addressb empty.
            p.addressb = std::to_string(1 + rng() % 99) + " " + pick(kStreet) + ", Suite " +
                         std::to_string(rng() % 500) + "\r\nMetropolis";
        }
        // Home is present 3 times in 4, work 1 in 2 and fax 1 in 5; numphone counts the non-empty
        // ones, so it is 0 to 3.
        p.home = rng() % 4 ? number() : "";
        p.work = rng() % 2 ? number() : "";
        p.fax = rng() % 5 == 0 ? number() : "";
        p.numphone = static_cast<int16_t>(!p.home.empty() + !p.work.empty() + !p.fax.empty());
        // 0 to 39 words separated by single spaces with none leading; zero words leaves notes
        // empty.
        int words = static_cast<int>(rng() % 40);
        for (int w = 0; w < words; ++w) {
            p.notes += (w ? " " : "") + pick(kWords);
        }
        p.recid = ids[static_cast<size_t>(i)];
    }
    return out;
}

}  // namespace ledgerly::bench
