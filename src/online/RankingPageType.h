#pragma once

namespace vorlane {

// The two rankings; the value is the query type the server is asked for.
enum RankingPageType : int { RankingPageGuanka = 0, RankingPageScore = 1 };

}  // namespace vorlane
