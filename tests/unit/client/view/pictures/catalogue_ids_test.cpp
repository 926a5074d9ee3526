// Every numbered picture the table uses is carried, at its size.
#include "client/view/pictures/picture_catalogue.h"
#include "tests/unit/client/view/pictures/gif_reader.h"

#include <QPixmap>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using kesto::view::PictureCatalogue;

// The catalogue as the table layout describes it: ids with their size, or a
// size range where only a range is fixed (0 = any size).
struct Row {
    int first;
    int last;
    int minWidth, maxWidth;
    int minHeight, maxHeight;
};

const std::vector<Row> kCatalogue = {
    {3, 15, 92, 92, 122, 122},      {16, 17, 92, 92, 122, 122},     {18, 18, 78, 78, 103, 103},
    {19, 31, 92, 92, 122, 122},     {35, 47, 92, 92, 122, 122},     {51, 63, 92, 92, 122, 122},
    {301, 352, 72, 72, 95, 95},     {353, 354, 72, 72, 95, 95},     {260, 260, 0, 0, 0, 0},
    {371, 371, 0, 0, 0, 0},         {391, 391, 0, 0, 0, 0},         {150, 169, 59, 63, 29, 30},
    {283, 300, 48, 49, 24, 25},     {524, 525, 48, 49, 24, 25},     {400, 409, 62, 63, 30, 30},
    {420, 429, 49, 50, 24, 25},     {170, 177, 53, 53, 23, 23},     {178, 179, 69, 69, 29, 29},
    {181, 182, 69, 69, 29, 29},     {184, 185, 69, 69, 29, 29},     {187, 192, 69, 69, 29, 29},
    {478, 479, 55, 55, 24, 24},     {481, 482, 55, 55, 24, 24},     {484, 485, 55, 55, 24, 24},
    {487, 492, 55, 55, 24, 24},     {750, 755, 69, 69, 29, 29},     {760, 765, 55, 55, 24, 24},
    {196, 197, 40, 40, 40, 40},     {198, 198, 62, 62, 58, 58},     {212, 217, 50, 50, 39, 39},
    {240, 259, 85, 87, 90, 92},     {280, 282, 70, 70, 29, 29},     {355, 394, 0, 0, 0, 0},
    {433, 448, 0, 0, 0, 0},         {583, 588, 0, 0, 0, 0},         {610, 610, 0, 0, 0, 0},
    {630, 649, 0, 0, 0, 0},         {410, 413, 43, 52, 17, 21},     {516, 523, 43, 52, 17, 21},
    {471, 471, 153, 153, 110, 110}, {472, 472, 151, 151, 112, 112}, {527, 530, 151, 256, 148, 199},
    {550, 564, 14, 19, 12, 16},     {570, 575, 137, 434, 108, 341}, {600, 601, 63, 63, 31, 31},
    {650, 655, 151, 153, 110, 112}, {730, 743, 151, 153, 110, 112}, {810, 819, 135, 135, 95, 95},
    {852, 859, 62, 78, 53, 67},     {880, 881, 62, 78, 53, 67},     {860, 875, 151, 153, 110, 112},
    {876, 876, 312, 312, 40, 40},   {877, 878, 59, 59, 23, 23},     {890, 895, 73, 73, 27, 27},
    {896, 896, 100, 100, 100, 100}, {840, 842, 0, 0, 0, 0},         {534, 534, 0, 0, 0, 0},
    {370, 370, 0, 0, 0, 0},
};

TEST(PictureCatalogueIds, EveryCatalogueIdIsCarriedAtItsSize) {
    PictureCatalogue catalogue;
    for (const Row& row : kCatalogue) {
        for (int id = row.first; id <= row.last; ++id) {
            SCOPED_TRACE(id);
            ASSERT_TRUE(catalogue.Has(id));
            const QSize size = catalogue.SizeOf(id);
            if (row.minWidth != 0) {
                EXPECT_GE(size.width(), row.minWidth);
                EXPECT_LE(size.width(), row.maxWidth);
                EXPECT_GE(size.height(), row.minHeight);
                EXPECT_LE(size.height(), row.maxHeight);
            }
            // The carried file itself has the promised size, read by an
            // independent decoder and by the catalogue's own pixmap.
            const GifFacts facts = ReadGifFacts(catalogue.GifBytes(id));
            ASSERT_TRUE(facts.readable);
            EXPECT_EQ(QSize(facts.width, facts.height), size);
            EXPECT_EQ(catalogue.Pixmap(id).size(), size);
        }
    }
}

TEST(PictureCatalogueIds, IdsListsExactlyWhatIsCarried) {
    PictureCatalogue catalogue;
    const QList<int> ids = PictureCatalogue::Ids();
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(ids.size(), QSet<int>(ids.begin(), ids.end()).size());
    for (int id = -5; id < 1000; ++id)
        EXPECT_EQ(catalogue.Has(id), ids.contains(id)) << id;
    EXPECT_GE(ids.size(), 438);
}

// The play-button table names entries that the catalogue must not hold, so
// the first three play buttons never show a pressed picture; unknown ids give
// nothing and never fail.
TEST(PictureCatalogueIds, MissingIdsGiveNothing) {
    PictureCatalogue catalogue;
    for (int id : {180, 183, 186, 480, 483, 486, 0, -1, 1, 2, 64, 999, 100000}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(catalogue.Has(id));
        EXPECT_FALSE(catalogue.SizeOf(id).isValid());
        EXPECT_TRUE(catalogue.GifBytes(id).isEmpty());
        EXPECT_TRUE(catalogue.Pixmap(id).isNull());
    }
}

// The picture tables the table builds reach only carried pictures (apart
// from the play buttons' missing third entries).
TEST(PictureCatalogueIds, PictureTablesReachCarriedPictures) {
    PictureCatalogue catalogue;
    std::vector<int> reached;
    for (int face = 3; face <= 18; ++face)
        reached.push_back(face); // large set, suit 0 including jokers and back
    for (int suit = 1; suit <= 3; ++suit) {
        for (int rank = 3; rank <= 15; ++rank)
            reached.push_back(rank + 16 * suit);
    }
    for (int suit = 0; suit <= 3; ++suit) {
        for (int rank = 3; rank <= 15; ++rank)
            reached.push_back(300 + 13 * suit + (rank <= 13 ? rank : rank - 13));
    }
    for (int id : {353, 354, 18, 524, 525, 583, 584, 585, 586, 587, 588, 196, 197, 198, 896})
        reached.push_back(id);
    for (int id = 283; id <= 300; ++id)
        reached.push_back(id);
    for (int entry = 0; entry < 15; ++entry) {
        if (entry == 2 || entry == 5 || entry == 8)
            continue;
        reached.push_back(178 + entry);
        reached.push_back(478 + entry);
    }
    for (int id : {730, 731, 732, 733, 734, 735, 738, 739, 740, 741, 742, 743, 650, 651, 652,
                   653, 654, 655, 471, 472, 280, 281, 282, 516, 517, 520, 521, 600, 877})
        reached.push_back(id);
    for (int id = 860; id <= 875; ++id)
        reached.push_back(id);
    // Stacks by count and deal kind, both scales.
    for (int id : {360, 380, 630, 610, 359, 379, 363, 383, 639, 649, 362, 382, 366, 386, 637,
                   647, 365, 385, 369, 389, 632, 642, 368, 388, 357, 377, 631, 641, 356, 376})
        reached.push_back(id);
    for (int i = 0; i < 4; ++i) {
        for (int base : {441, 433, 633, 643, 445, 437})
            reached.push_back(base + i);
    }
    for (int id : reached)
        EXPECT_TRUE(catalogue.Has(id)) << id;
}

TEST(PictureCatalogueIds, FaceAndBackKeepTheirSizesInBothSets) {
    PictureCatalogue catalogue;
    EXPECT_EQ(catalogue.SizeOf(18), QSize(78, 103));
    EXPECT_EQ(catalogue.SizeOf(16), QSize(92, 122));
    EXPECT_EQ(catalogue.SizeOf(354), QSize(72, 95));
}

} // namespace
