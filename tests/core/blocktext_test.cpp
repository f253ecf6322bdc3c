#include "core/blocktext.h"

#include "core/textline.h"
#include "textfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lines of a text as Gv_Read_Line gives them, and the position after each.
void Lines_Of(const std::string &text, std::vector<std::string> &lines, std::vector<long> &after)
{
	FILE_PTR file = Text_File(text);
	std::string line;
	while (Gv_Read_Line(file.get(), line))
	{
		lines.push_back(line);
		after.push_back(std::ftell(file.get()));
	}
}

// Texts whose lines fall across the ends of small blocks: empty lines, "\r\n" endings, a
// last line without its line feed, and lines longer than a block.
const std::string blocktext_texts[] = {
	"",
	"\n",
	"one",
	"one\ntwo\n",
	"a\r\nbb\r\n\r\nccc\r\n",
	"\n\nlong line longer than any small block\nx\n\nend without a feed",
	"12345678901234567890123456789\n1\n22\n333\n4444\n55555\n666666\n",
};

TEST(BlockText, LinesAreThoseOfTheLineReaderWhereverTheBlocksEnd)
{
	for (const std::string &text : blocktext_texts)
		for (size_t block : {1, 2, 3, 5, 8, 13, 4096})
		{
			std::vector<std::string> want;
			std::vector<long> after;
			Lines_Of(text, want, after);
			// Line by line, and left where the line reader leaves the file.
			for (size_t stop = 0; stop <= want.size(); ++stop)
			{
				FILE_PTR file = Text_File("head\n" + text);
				std::string head;
				ASSERT_TRUE(Gv_Read_Line(file.get(), head));
				std::vector<std::string> got;
				{
					BLOCK_TEXT reader(file.get(), block);
					const char *line = nullptr;
					size_t length = 0;
					while (got.size() < stop && reader.Line(line, length))
						got.push_back(std::string(line, length));
					reader.Leave_File();
				}
				EXPECT_EQ(got, std::vector<std::string>(want.begin(), want.begin() + static_cast<long>(stop)))
					<< block << " " << text;
				EXPECT_EQ(std::ftell(file.get()), 5 + (stop == 0 ? 0 : after[stop - 1])) << block << " " << text;
			}
			// The first lines one by one, the rest taken whole in spans that number them.
			for (size_t first = 0; first <= want.size(); ++first)
				for (size_t used : {size_t(0), want.size() / 2, want.size(), want.size() + 3})
				{
					FILE_PTR file = Text_File(text);
					std::vector<std::string> got;
					std::vector<BLOCK_TEXT::SPAN> spans;
					{
						BLOCK_TEXT reader(file.get(), block);
						const char *line = nullptr;
						size_t length = 0;
						while (got.size() < first && reader.Line(line, length))
							got.push_back(std::string(line, length));
						reader.Take_Rest(spans, 3);
						size_t number = 0;
						for (const BLOCK_TEXT::SPAN &span : spans)
						{
							EXPECT_EQ(span.first_line, number);
							const char *p = span.begin;
							size_t in_span = 0;
							while (BLOCK_TEXT::Line_At(p, span.end, line, length))
							{
								got.push_back(std::string(line, length));
								++in_span;
							}
							EXPECT_EQ(in_span, span.lines);
							number += span.lines;
						}
						EXPECT_FALSE(reader.Line(line, length));
						reader.Leave_File(used);
					}
					EXPECT_EQ(got, want) << block << " " << text;
					const size_t read = std::min(first + used, want.size());
					EXPECT_EQ(std::ftell(file.get()), read == 0 ? 0 : after[read - 1]) << block << " " << text;
				}
		}
}

} // namespace
