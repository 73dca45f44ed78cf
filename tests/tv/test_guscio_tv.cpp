#include "tv/guscio_tv.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(GuscioTv, LaSchedaScelta)
{
    // page → tab: search "Cerca", 0–2 their own, everything else "Libreria"
    // (an open playlist too).
    const std::pair<int, int> casi[] = {{-2, 4}, {-1, 3}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {10, 3}, {11, 3}};
    for (const auto &[pagina, scheda] : casi)
        EXPECT_EQ(guscioTv::schedaDi(pagina), scheda) << pagina;
    EXPECT_EQ(guscioTv::paginaDi(3), 11);
    EXPECT_EQ(guscioTv::paginaDi(4), -2);
    EXPECT_EQ(guscioTv::paginaDi(1), 1);
}

TEST(GuscioTv, LaRigaDelChip)
{
    EXPECT_EQ(guscioTv::rigaChip(u"Kairo"_s, false, {}), u"Kairo"_s);
    EXPECT_EQ(guscioTv::rigaChip(u"Kairo"_s, true, u"Salotto"_s), u"su Salotto"_s);
}

} // namespace
