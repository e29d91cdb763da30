"""Where things are in espelho's window, in window pixels at scale 1."""

DIAGRAM = (210 + 10, 10 + 20)  # the diagram's top left corner: its group box, then its place there
# Where a person clicks to edit each box.
BOX = {"d": (105, 40), "R": (105, 80), "H": (105, 120), "v": (100, 330)}
RESULT_ROW = 385  # the middle of the result label's line of text
RESULT_SPAN = (12, 198)  # from just inside the result label's left edge to its right edge
