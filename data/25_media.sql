-- Pictures, a video and teach texts for the first questions of the sample book.
-- The files themselves are drawn at build time and lie in Pictures/ and Video/.

UPDATE Questions SET Picture = 'seasons.jpg',
  Teach = 'The seasons come from the tilt of Earth''s axis, about 23.5 degrees.' || char(10) ||
          'In June the northern half of Earth leans toward the Sun and has summer; in December it leans away and has winter.'
  WHERE Chapter = 'The Earth in Space' AND QNUM = '1';

UPDATE Questions SET Video = 'rotation.avi',
  Teach = 'Earth turns once on its axis in about 24 hours. The half facing the Sun has day, the other half has night.'
  WHERE Chapter = 'The Earth in Space' AND QNUM = '2';

UPDATE Questions SET
  Teach = 'Earth travels once around the Sun in about 365 and a quarter days. Every four years the quarter days add up to the leap day, February the 29th.'
  WHERE Chapter = 'The Earth in Space' AND QNUM = '3';

UPDATE Questions SET Picture = 'orbit.jpg'
  WHERE Chapter = 'The Earth in Space' AND QNUM = '4';
