# Vandrel VERSION
#
# Collection: Kinds
#


SET NAMES utf8mb4;

#
# Table structure for table 'vr_books'
#

DROP TABLE IF EXISTS `vr_books`;

CREATE TABLE `vr_books` (
  `BS_ID` int(11) unsigned NOT NULL auto_increment,
  `BS_AUTHOR` mediumtext default NULL,
  `BS_ILLUSTRATOR` mediumtext default NULL,
  `BS_ISBN` mediumtext default NULL,
  `BS_LANGUAGE` mediumtext default NULL,
  `BS_PRINTER` mediumtext default NULL,
  `BS_PUBLISHER` mediumtext default NULL,
  `BS_AUTHOR_SIGNATURE` int(2) unsigned default '0',
  `BS_INDEX` int(11) unsigned NOT NULL default '0',
  `BS_COUNTRY` mediumtext default NULL,
  `BS_QUALITY` mediumtext default NULL,
  `BS_DONATOR` mediumtext default NULL,
  `BS_STORAGE` mediumtext default NULL,
  `BS_CREATED` date default NULL,
  `BS_INCOME` date default NULL,
  `BS_IS_YEAR` int(2) unsigned default '0',
  `BS_YEAR` int(11) NOT NULL default '0',
  `BS_COMMENTS` mediumtext default NULL,
  `BS_CUSTOM_FIELD1` mediumtext default NULL,
  `BS_CUSTOM_FIELD2` mediumtext default NULL,
  `BS_CUSTOM_FIELD3` mediumtext default NULL,
  `BS_CUSTOM_FIELD4` mediumtext default NULL,
  `BS_CUSTOM_FIELD5` mediumtext default NULL,
  PRIMARY KEY  (`BS_ID`),
  UNIQUE KEY `BS_ID` (`BS_ID`)
) ENGINE=MyISAM DEFAULT CHARSET=utf8mb4;


#
# Dumping data for table 'vr_books'
#

INSERT INTO `vr_books` (`BS_AUTHOR`,`BS_ILLUSTRATOR`,`BS_ISBN`,`BS_LANGUAGE`,`BS_PRINTER`,`BS_PUBLISHER`,`BS_AUTHOR_SIGNATURE`,`BS_INDEX`,`BS_COUNTRY`,`BS_QUALITY`,`BS_DONATOR`,`BS_STORAGE`,`BS_CREATED`,`BS_INCOME`,`BS_IS_YEAR`,`BS_YEAR`,`BS_COMMENTS`,`BS_CUSTOM_FIELD1`,`BS_CUSTOM_FIELD2`,`BS_CUSTOM_FIELD3`,`BS_CUSTOM_FIELD4`,`BS_CUSTOM_FIELD5`) VALUES("Jules Verne ☃","Riou","978-2-07-040850-4","French","O\'Print","Hetzel & Cie",1,1,"Peru","VF",NULL,"Box; 3","2020-01-31","2021-03-04",1,-50,"{\\rtf1\\deftab708\\pard\\plain }",NULL,NULL,NULL,NULL,NULL);
INSERT INTO `vr_books` (`BS_AUTHOR`,`BS_ILLUSTRATOR`,`BS_ISBN`,`BS_LANGUAGE`,`BS_PRINTER`,`BS_PUBLISHER`,`BS_AUTHOR_SIGNATURE`,`BS_INDEX`,`BS_COUNTRY`,`BS_QUALITY`,`BS_DONATOR`,`BS_STORAGE`,`BS_CREATED`,`BS_INCOME`,`BS_IS_YEAR`,`BS_YEAR`,`BS_COMMENTS`,`BS_CUSTOM_FIELD1`,`BS_CUSTOM_FIELD2`,`BS_CUSTOM_FIELD3`,`BS_CUSTOM_FIELD4`,`BS_CUSTOM_FIELD5`) VALUES(NULL,NULL,NULL,NULL,NULL,NULL,0,2,NULL,NULL,NULL,NULL,"2022-06-15","2022-06-15",0,0,"{\\rtf1\\deftab708\\pard\\plain }",NULL,NULL,NULL,NULL,NULL);
